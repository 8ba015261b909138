#include "platform/preview/ReportFileDialog.h"

#include <QDir>
#include <QFileDialog>

#include <optional>

namespace fb::report {

namespace {

std::optional<QString> nextName;
std::optional<QString> nextFilter;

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
                                          const QString& filters, QString* selectedFilter)
{
    if (const std::optional<QString> scripted = takeScripted(filters, selectedFilter))
        return *scripted;
    return QFileDialog::getSaveFileName(parent, caption, QDir::homePath(), filters, selectedFilter);
}

QString ReportFileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                          const QString& filter)
{
    if (const std::optional<QString> scripted = takeScripted(filter, nullptr))
        return *scripted;
    return QFileDialog::getOpenFileName(parent, caption, QDir::homePath(), filter);
}

void ReportFileDialog::setNextFileName(const QString& name)
{
    nextName = name;
}

void ReportFileDialog::setNextFilter(const QString& filter)
{
    nextFilter = filter;
}

} // namespace fb::report
