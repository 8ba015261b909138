#pragma once

#include "data/DiaryExpenseStatements.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace fb::diaries {

/** One column of a diary grid. */
struct DiaryColumn
{
    enum Flag : unsigned
    {
        Plain = 0,
        Hidden = 1,
        Highlighted = 2, ///< drawn in the pale info-tip colour
        ReadOnly = 4,
    };
    const char* field;
    const char* title = "";
    int width = 0; ///< 0: the grid's default
    unsigned flags = Plain;
};

/**
 * What makes a diary tab the spray diary or the fertiliser diary: the names of its controls,
 * fields and messages, and the few points where the two behave differently. One mechanism
 * (DiaryTab) serves both.
 */
struct DiaryDescription
{
    data::diaryexpenses::Diary diary;
    int category; ///< of the price list its names and prices come from

    // The page.
    const char* pageName;
    const char* title;
    QColor panelColour;
    const char* cropAreaLabelName;
    const char* enterButtonName;
    const char* deleteButtonName;
    const char* newEntryButtonName;
    const char* gridName;
    QList<DiaryColumn> columns;
    const char* sortBoxName;
    QStringList sortItems;
    const char* datePickerName;
    const char* reportButtonName;
    const char* reportButtonCaption;
    const char* showHandler;

    // The fields the mechanism works on.
    QString idField;
    QString dateField; ///< the date of application: a dated row is an expense
    QString operatorField;
    QString nameField;
    QString rateField;
    QString areaField;
    QString weatherField;
    QString storedCostField;    ///< copy of Cost at post
    QString storedExpenseField; ///< copy of Exp at post

    // New Entry: the last row's copiedFields go to the new row when all of copyWhenSet are set;
    // newRowDateField is dated today always, or only on a copied row.
    QStringList copiedFields;
    QStringList copyWhenSet;
    QString newRowDateField;
    bool datesOnlyCopiedRows;
    /** A fresh row follows every new row stored. */
    bool newEntryAfterNewRow;

    // Messages.
    QString nothingToEnter;
    QString noStoredCosts;
    QString changeDateQuestion;
    QString missingPriceRateArea;
};

} // namespace fb::diaries
