#include "shell/Application.h"

#include "data/MainDataModule.h"
#include "platform/preview/PreviewWindow.h"
#include "platform/ui/Dialogs.h"
#include "reporting/ReportBook.h"
#include "shell/AboutBox.h"
#include "shell/MainForm2.h"
#include "shell/ProductIdentity.h"
#include "shell/Splash.h"

#include <QApplication>
#include <QWindow>

namespace fb::shell {

Application::Application()
{
    // No application display name: Qt would add it to every window's title on X11 and Windows.
    ProductIdentity::apply();
    report::installWindowPreview();
    m_mainForm = std::make_unique<TMainForm2>();
    m_order << QStringLiteral("TMainForm2");

    // The start-up window deletes itself when start-up releases it.
    auto* splash = new TSplash;
    splash->show();
    m_order << QStringLiteral("TSplash");
    // The start-up window stays on top; the dialogs of start-up belong to it, so that the window
    // manager keeps them above it. Once it is hidden (it is deleted soon after, perhaps while a
    // dialog is open), they belong to the main window.
    ui::Dialogs::setParentWindow(splash);
    QObject::connect(splash->windowHandle(), &QWindow::visibleChanged, m_mainForm.get(),
                     [form = m_mainForm.get()](bool visible) {
                         if (!visible)
                             ui::Dialogs::setParentWindow(form);
                     });

    m_dataModule = std::make_unique<data::TMainDataModule>();
    m_dataModule->ShowMessage = [](const QString& text) { ui::Dialogs::current().message(text); };
    m_order << QStringLiteral("TMainDataModule");

    m_reportBook = std::make_unique<reporting::ReportBook>();
    m_order << m_reportBook->formClasses();

    m_about = std::make_unique<TAboutBox>();
    m_order << QStringLiteral("TAboutBox");
}

Application::~Application()
{
    delete Splash;
    m_about.reset();
    m_reportBook.reset();
    // The window lets go of the connection's handlers before the data module goes.
    m_mainForm.reset();
    m_dataModule.reset();
    ui::Dialogs::setParentWindow(nullptr);
}

} // namespace fb::shell
