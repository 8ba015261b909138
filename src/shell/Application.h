#pragma once

#include <QStringList>

#include <memory>

namespace fb::data {
class TMainDataModule;
}
namespace fb::reporting {
class ReportBook;
}

namespace fb::shell {

class TAboutBox;
class TMainForm2;
class TSplash;

/**
 * The objects of a run, made in the client's fixed order: the main window, the start-up window
 * (shown at once), the data module, the nine report forms and the About window. They live
 * until this object goes.
 */
class Application
{
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    TMainForm2* mainForm() const { return m_mainForm.get(); }
    data::TMainDataModule* dataModule() const { return m_dataModule.get(); }
    /** Object names in the order they were created. */
    QStringList creationOrder() const { return m_order; }

private:
    std::unique_ptr<TMainForm2> m_mainForm;
    std::unique_ptr<data::TMainDataModule> m_dataModule;
    /** The nine report forms, one per registered report. */
    std::unique_ptr<reporting::ReportBook> m_reportBook;
    std::unique_ptr<TAboutBox> m_about;
    QStringList m_order;
};

} // namespace fb::shell
