#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace fb::data {
class TMainDataModule;
}
namespace fb::report {
class ReportForm;
}

namespace fb::reporting {

class LaunchContext;
struct LaunchResult;
struct ReportDefinition;

/**
 * The report forms of a run: one per registered report, made in the registry's order and kept
 * to the end, so that every launch reuses its report's form. The program's book is reached
 * through current() (the first one made, while it lives).
 */
class ReportBook
{
public:
    ReportBook();
    ~ReportBook();
    ReportBook(const ReportBook&) = delete;
    ReportBook& operator=(const ReportBook&) = delete;

    static ReportBook* current();

    /** The form of a registered report; nullptr for a name the registry does not know. */
    report::ReportForm* form(const QString& name) const;
    /** The forms' classes in the order they were made. */
    QStringList formClasses() const;

    /** Launches a registered report on its form (see launchReport), or the report it hands
     * the context over to; std::logic_error for an unknown name. */
    LaunchResult launch(const QString& name, data::TMainDataModule& dm,
                        const LaunchContext& context);

private:
    std::vector<std::unique_ptr<report::ReportForm>> m_forms;
};

} // namespace fb::reporting
