/*
 * Declares the login dialog with access to its child widgets, so that code outside it can fill in
 * fields or press buttons directly. The dialog creates those widgets as its own children, and the
 * pointers stay null only until the constructor runs.
 */
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fb::ui {

/** The "Database Login" prompt: user name and password for one database, centred on screen. */
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    // The constructor applies this length limit to both the user name and the password.
    static constexpr int MaxLength = 31;

    explicit LoginDialog(const QString& databaseName, QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

    // These accessors return non-owning pointers; the dialog deletes the widgets along with
    // itself.
    QLineEdit* userNameEdit() const { return m_userName; }
    QLineEdit* passwordEdit() const { return m_password; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QLabel* databaseLabel() const { return m_database; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_database = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace fb::ui
