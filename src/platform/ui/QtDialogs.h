#pragma once

#include "platform/ui/Dialogs.h"

#include <QMessageBox>

namespace fb::ui {

/** The real dialogs: modal message boxes parented to Dialogs::parentWindow(). */
class QtDialogs : public Dialogs
{
public:
    static constexpr const char* ConfirmCaption = "Confirm";
    static constexpr const char* DeleteRecordText = "Delete record?";

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    bool confirmDeleteRecord() override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    std::optional<LoginEntry> login(const QString& databaseName) override;

    /**
     * The caption of plain messages and of the error display: the application's title, which
     * the program gives at start-up. Until then it is the application's display name.
     */
    static void setApplicationCaption(const QString& caption);
    static QString applicationCaption();

    /** The messages are written with CR LF line breaks; a label wants LF only. */
    static QString displayText(const QString& text);
};

} // namespace fb::ui
