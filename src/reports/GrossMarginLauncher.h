#pragma once

#include "reports/GrossMarginLists.h"

#include <QString>

#include <functional>
#include <optional>

namespace fb::reports {

class TMyFurrowbook;

/**
 * The crop a gross-margin report is for: the ids chosen (none where nothing is) and the texts
 * its title prints.
 */
struct GrossMarginChoice
{
    std::optional<int> yearId;
    std::optional<int> busId;
    std::optional<int> farmId;
    std::optional<int> padId;
    std::optional<int> cropId;
    QString season;
    QString farm;
    QString field;
    QString crop;
    /** The crop's own area as the crop-area labels write it, without " HA" ("12.5"). */
    QString cropSize;
};

/**
 * Launches the crop gross-margin report: reloads the crop's revenue and expense lines, copies
 * them and the expense categories into lists, and shows the report until its preview closes.
 * It needs no window: what it takes from elsewhere comes through its hooks (the main window
 * wires them to the Revenue and Expenses tabs; a headless export to the data module's loaders),
 * and the lines are read from the data module's ADODataSetRev and ADODataSetCDExp.
 */
class GrossMarginLauncher
{
public:
    struct Hooks
    {
        /** The crop chosen now. */
        std::function<GrossMarginChoice()> choice;
        /** Loads ADODataSetRev with the chosen crop's revenue lines (the Revenue tab's show). */
        std::function<void()> loadRevenueLines;
        /** Loads ADODataSetCDExp with all the chosen crop's expense lines ("All Expenses"). */
        std::function<void()> loadExpenseLines;
        /** Tells the user something. */
        std::function<void(const QString&)> message;
    };

    explicit GrossMarginLauncher(Hooks hooks);

    /** The launch, with the run's report MyFurrowbook. */
    void BitBtnReportClick();
    /**
     * The launch with a given report. Ends without a report when no field or crop is chosen
     * (the loaders have said what is missing), and says "Please select a year" and loads
     * nothing when a crop is chosen without a season.
     */
    void launch(TMyFurrowbook& report);

    /**
     * The lists of the loaded lines: the two major categories, the revenue lines in their
     * order, the expense lines by category then date (the expense lines keep that order) and
     * the categories as the database gives them.
     */
    static GrossMarginLists listsOfLoadedLines();

private:
    Hooks m_hooks;
};

} // namespace fb::reports
