#pragma once

#include "selection/Selection.h"

#include <QList>
#include <QString>

#include <functional>

namespace fb::db {
class Dataset;
}

/** What the four setup pages share beyond their common page. */
namespace fb::setup {

using Level = selection::Selection::Level;

inline const QString SelectAYear = QStringLiteral("Please select a year");
inline const QString SelectABusiness = QStringLiteral("Please select or create a business.");
inline const QString SelectAFarm = QStringLiteral("Please select or create a farm.");
inline const QString SelectAField = QStringLiteral("Please select or create a field.");

/**
 * The id a row being posted takes from the selection. Without a choice (the list was reset by a
 * change elsewhere while the row was open) it says what to choose and abandons the post, so the
 * row stays open with what was typed.
 */
int parentId(const selection::Selection& selection, Level level, const QString& refusal);
bool isConnected();

/** New: appends a row when the page's precondition holds and its rows are loaded; true if so. */
bool appendRow(db::Dataset& dataset, bool allowed, const QString& refusal);
/** The check before a level's delete: "No data to delete." when there is no row. */
bool hasRowsToDelete(const db::Dataset& dataset);
/** Enter: posts a row being edited or inserted; otherwise explains what to do first. */
void postRow(db::Dataset& dataset, const QString& refusal);

/** One statement of a level's delete, and what follows it before the next one. */
struct CascadeStep
{
    QString statement;
    std::function<void()> then;
};
using Cascade = QList<CascadeStep>;

/**
 * The first four steps of every level's delete: the expense and revenue lines and the two
 * diaries under the level, each closing the data module's dataset that caches that table.
 * statementFor gives the statement for a table name.
 */
Cascade linesAndDiaries(const std::function<QString(const QString& table)>& statementFor);

} // namespace fb::setup
