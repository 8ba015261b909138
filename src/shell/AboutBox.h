#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace fb::shell {

/** The About window; its LabelVersion is the client's own version, compared at start-up. */
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* OKButton = nullptr;

    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToContents();
};

extern TAboutBox* AboutBox;

} // namespace fb::shell
