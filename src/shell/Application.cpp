#include "shell/Application.h"

#include "data/MainDataModule.h"
#include "diaries/DiaryReportForms.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportForms.h"
#include "shell/AboutBox.h"
#include "shell/MainForm2.h"
#include "shell/Splash.h"

#include <QApplication>

namespace fb::shell {

Application::Application()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Furrowbook"));
    m_mainForm = std::make_unique<TMainForm2>();
    m_order << QStringLiteral("TMainForm2");
    ui::Dialogs::setParentWindow(m_mainForm.get());

    // The start-up window deletes itself when start-up releases it.
    auto* splash = new TSplash;
    splash->show();
    m_order << QStringLiteral("TSplash");

    m_dataModule = std::make_unique<data::TMainDataModule>();
    m_order << QStringLiteral("TMainDataModule");

    const auto addReport = [this](report::ReportForm* form, const char* type) {
        m_reports.emplace_back(form);
        m_order << QLatin1String(type);
    };
    addReport(new reports::TMyFurrowbook, "TMyFurrowbook");
    addReport(new reports::TFarmReport, "TFarmReport");
    addReport(new reports::TFieldHistory, "TFieldHistory");
    addReport(new reports::TOutputHistory, "TOutputHistory");
    addReport(new reports::TCropSummary, "TCropSummary");
    addReport(new reports::TBusinessSummary, "TBusinessSummary");
    addReport(new diaries::TSprayReport, "TSprayReport");
    addReport(new diaries::TSprayDiary, "TSprayDiary");
    addReport(new diaries::TFertDiary, "TFertDiary");

    m_about = std::make_unique<TAboutBox>();
    m_order << QStringLiteral("TAboutBox");
}

Application::~Application()
{
    delete Splash;
    m_about.reset();
    m_reports.clear();
    // The window lets go of the connection's handlers before the data module goes.
    m_mainForm.reset();
    m_dataModule.reset();
    ui::Dialogs::setParentWindow(nullptr);
}

} // namespace fb::shell
