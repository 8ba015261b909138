#include "platform/preview/ReportFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace fb::report {

namespace {

std::optional<QString> nextName;
std::optional<QString> nextFilter;
/** The folder of the last file picked, for the rest of the run. */
QString lastFolder;
QString offered;

QString startFolder()
{
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

/** The picker's answer; a file picked makes its folder the next picker's. */
QString remembered(const QString& picked)
{
    const QString folder = picked.isEmpty() ? QString() : QFileInfo(picked).absolutePath();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        lastFolder = folder;
    return picked;
}

/** The scripted answer, if one is waiting; both scripted values are used up. */
std::optional<QString> takeScripted(const QString& filters, QString* selectedFilter)
{
    if (!nextName) {
        nextFilter.reset();
        return std::nullopt;
    }
    const QString name = *nextName;
    nextName.reset();
    if (selectedFilter)
        *selectedFilter = nextFilter.value_or(filters.section(QStringLiteral(";;"), 0, 0));
    nextFilter.reset();
    return name;
}

} // namespace

QString ReportFileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                          const QString& proposedName, const QString& filters,
                                          QString* selectedFilter)
{
    offered = QDir(startFolder()).filePath(proposedName);
    if (const std::optional<QString> scripted = takeScripted(filters, selectedFilter))
        return remembered(*scripted);
    return remembered(
        QFileDialog::getSaveFileName(parent, caption, offered, filters, selectedFilter));
}

QString ReportFileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                          const QString& filter)
{
    offered = startFolder();
    if (const std::optional<QString> scripted = takeScripted(filter, nullptr))
        return remembered(*scripted);
    return remembered(QFileDialog::getOpenFileName(parent, caption, offered, filter));
}

void ReportFileDialog::setNextFileName(const QString& name)
{
    nextName = name;
}

void ReportFileDialog::setNextFilter(const QString& filter)
{
    nextFilter = filter;
}

QString ReportFileDialog::lastOffered()
{
    return offered;
}

QString ReportFileDialog::fileNameFor(const QString& documentName)
{
    QString name;
    for (const QChar c : documentName) {
        const bool forbidden = c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += forbidden ? u'-' : c;
    }
    name = name.simplified();
    // A name that is only dots or blanks names no file.
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

} // namespace fb::report
