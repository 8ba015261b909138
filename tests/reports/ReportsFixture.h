#pragma once

#include "data/MainDataModule.h"
#include "platform/report/CapturingPreview.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/ui/IdComboBox.h"
#include "shell/MainForm2.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace fb::test {

/** The trial account's demonstration data on the Reports tab; previews are captured, not shown,
 * and the reports are printed on 30 June 2009 at 10:15. */
class ReportsFixture : public MainWindowFixture
{
protected:
    using Kind = ScriptedDialogs::Kind;

    static QDateTime printedAt() { return QDateTime(QDate(2009, 6, 30), QTime(10, 15)); }

    /** Runs on the fresh file before the program starts on it. */
    virtual void beforeStart() {}

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        beforeStart();
        Clock::setNow([] { return printedAt(); });
        ShortDateFormat::set(QStringLiteral("dd/mm/yyyy"));
        startAsTrial();
        form().show();
        QApplication::setActiveWindow(&form());
        form().PageControlMain->setCurrentWidget(form().TabReport);
        forget();
    }

    void TearDown() override
    {
        ShortDateFormat::restoreDefault();
        MainWindowFixture::TearDown();
    }

    shell::TMainForm2& f() const { return form(); }

    void forget()
    {
        clearLog();
        dialogs.clearShown();
        preview.clear();
    }

    /** Picks down the selection bar; empty texts are left alone. */
    void choose(const QString& season, const QString& farm = QString(),
                const QString& field = QString())
    {
        if (!season.isEmpty())
            userPicks(f().CBSelectSeason, season);
        if (!f().CBSelectBus->hasSelectedItem())
            userPicks(f().CBSelectBus, QStringLiteral("Riverbend Grains"));
        if (!farm.isEmpty())
            userPicks(f().CBSelectFarm, farm);
        if (!field.isEmpty())
            userPicks(f().CBSelectPaddock, field);
        forget();
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    /** The statements sent with their parameters, as "text | p1, p2". */
    QStringList sentWithParameters() const
    {
        QStringList out;
        for (const db::LoggedStatement& s : dm().FurrowbookConnection->statementLog()) {
            QStringList values;
            for (const QVariant& v : s.params)
                values << v.toString();
            out << s.text + QStringLiteral(" | ") + values.join(QStringLiteral(", "));
        }
        return out;
    }

    /** The texts a band printed on the first page of the last report shown. */
    QStringList firstPage(const char* band) const
    {
        const report::PageModel model = preview.last();
        return model.pages.empty() ? QStringList()
                                   : model.pages.front().textsOfBand(QLatin1String(band));
    }

    report::CapturingPreview preview;
};

} // namespace fb::test
