#pragma once

#include <QString>

class QWidget;

namespace fb::report {

/**
 * The file pickers of the preview. They open in the folder of the last file picked while the
 * program runs (the home folder at first). A test answers the next one with setNextFileName, and
 * no dialog is shown for it.
 */
class ReportFileDialog
{
public:
    /**
     * The file to save to, empty when cancelled; the picker offers proposedName in the last
     * folder, and selectedFilter receives the chosen filter.
     */
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& proposedName, const QString& filters,
                                   QString* selectedFilter);
    /** The file to open, empty when cancelled. */
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

    /** The next picker returns this name without showing; an empty name answers Cancel. */
    static void setNextFileName(const QString& name);
    /** The filter the next save picker reports as chosen (the first one unless set). */
    static void setNextFilter(const QString& filter);

    /** Where the last picker opened: the folder and, for a save, the proposed name. */
    static QString lastOffered();
    /** A name to save a document under: characters that no file name may hold become "-". */
    static QString fileNameFor(const QString& documentName);
};

} // namespace fb::report
