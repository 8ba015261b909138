#pragma once

#include "reporting/GrossMarginLists.h"

#include <functional>

namespace fb::reporting {

class LaunchContext;
class TMyFurrowbook;
struct LaunchResult;

/**
 * Launches the crop gross-margin report (BitBtnReportClick): reloads the crop's revenue and
 * expense lines, copies them and the expense categories into lists, and shows the report until
 * its preview closes. It needs no window: the context and the loading of the lines come through
 * its hooks (the main window wires them to the selection bar and to the Revenue and Expenses
 * tabs; an export without windows uses the data module's own loaders), and the lines are read
 * from the data module's ADODataSetRev and ADODataSetCDExp.
 */
class GrossMarginLauncher
{
public:
    struct Hooks
    {
        /** The context chosen now (BitBtnReportClick only). */
        std::function<LaunchContext()> context;
        /** Loads ADODataSetRev with the context's revenue lines (the Revenue tab's show). */
        std::function<void(const LaunchContext&)> loadRevenueLines;
        /** Loads ADODataSetCDExp with all the crop's expense lines ("All Expenses"). */
        std::function<void(const LaunchContext&)> loadExpenseLines;
        /** Shows a refusal's message (BitBtnReportClick only). */
        std::function<void(const QString&)> message;
    };

    /** Loaders that open the lines with the data module's PopulateRevenue and PopulateExpenses
     * for the context's crop, and nothing when a level they need has no choice. */
    static Hooks dataModuleLoaders();

    explicit GrossMarginLauncher(Hooks hooks);

    /** The Reports tab's "Furrowbook" button: a launch for the context now, with the run's
     * report; a refusal's message is shown. */
    void BitBtnReportClick();

    /**
     * A launch for the context. "Please select a year", with nothing loaded, when a crop is
     * chosen without a season; after loading, a silent end without field or crop (the loaders
     * have said what is missing) or when nothing of the crop was loaded.
     */
    LaunchResult launch(TMyFurrowbook& report, const LaunchContext& context);

    /**
     * The lists of the loaded lines: the two major categories, the revenue lines in their
     * order, the expense lines by category then date (the expense lines keep that order) and
     * the categories as the database gives them.
     */
    static GrossMarginLists listsOfLoadedLines();

private:
    Hooks m_hooks;
};

} // namespace fb::reporting
