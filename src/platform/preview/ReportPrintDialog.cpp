/*
 * Shows the print dialog on the preview's printer or, when a test has queued an answer with
 * setNextAnswer, uses that answer up once and shows nothing. Every call keeps its caption for
 * lastCaption, whether it was answered from the queue or by the dialog.
 */
#include "platform/preview/ReportPrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include <optional>

namespace fb::report {

namespace {

std::optional<ReportPrintDialog::Answer> nextAnswer;
QString askedCaption;

} // namespace

bool ReportPrintDialog::exec(QPrinter& printer, QWidget* parent, const QString& caption)
{
    askedCaption = caption;
    if (nextAnswer) {
        const Answer answer = *nextAnswer;
        nextAnswer.reset();
        // A scripted PDF file switches the printer to PDF output as the dialog's own choice would,
        // while a declined answer leaves the printer as it was.
        if (answer.accepted && !answer.pdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(answer.pdfFile);
        }
        return answer.accepted;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    // Every page prints: the report is laid out anew for the printer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

void ReportPrintDialog::setNextAnswer(const Answer& answer)
{
    nextAnswer = answer;
}

QString ReportPrintDialog::lastCaption()
{
    return askedCaption;
}

} // namespace fb::report
