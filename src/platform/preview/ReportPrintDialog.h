#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace fb::report {

/**
 * The print dialogs of the preview (Print and Printer setup): the user picks a printer, or
 * "Print to File (PDF)" and a file name, on the printer the preview keeps. A test answers the next
 * one with setNextAnswer, and no dialog is shown for it.
 */
class ReportPrintDialog
{
public:
    /** How the next dialog is answered. */
    struct Answer
    {
        bool accepted = true;
        /** Print to File (PDF) under this name; empty keeps the destination the printer has. */
        QString pdfFile;
    };

    /** Shows the dialog over parent; true when the user accepted it, the printer then holding
     * the choice. */
    static bool exec(QPrinter& printer, QWidget* parent, const QString& caption);

    static void setNextAnswer(const Answer& answer);
    /** The caption of the last dialog asked for, answered or shown. */
    static QString lastCaption();
};

} // namespace fb::report
