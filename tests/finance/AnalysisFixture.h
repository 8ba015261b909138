#pragma once

#include "RevenueFixture.h"

#include <QLineEdit>
#include <QTableWidget>

namespace fb::test {

/** The revenue fixture's field and crops, seen from the Analysis tab. */
class AnalysisFixture : public RevenueFixture
{
protected:
    /** Stores a revenue line with only what the analysis reads: name, yield and price. */
    void storeRevenue(int cropId, const QString& name, const char* yield, const char* price,
                      int yearId = Season)
    {
        storeLine(cropId, name, QStringLiteral("2008-12-01"), "10", yield, price, "0", "0", yearId);
    }

    void storeExpenses(int cropId, const char* amount, int yearId = Season)
    {
        rawExec(QStringLiteral("INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, Expenses, "
                               "YearId, CropId) VALUES (1, 901, 'Seed', %1, %2, %3)")
                    .arg(QLatin1String(amount))
                    .arg(yearId)
                    .arg(cropId));
    }

    /** Brings the Analysis tab to the front, which runs its show handler. */
    void openAnalysis()
    {
        f().PageControlMain->setCurrentWidget(f().TabSheetAnalysis);
        QApplication::processEvents();
    }

    /** Types a text into an editable list and presses Return, as a user finishing an entry. */
    static void typeInto(QComboBox* box, const QString& text)
    {
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

    QString gridText(int row, int column) const
    {
        return f().StringGridSens->item(row, column)->text();
    }

    /** Row 0 from column 1: the price headers. */
    QStringList priceHeaders() const
    {
        QStringList out;
        for (int column = 1; column < 6; ++column)
            out << gridText(0, column);
        return out;
    }

    /** Column 0 from row 1: the yield headers. */
    QStringList yieldHeaders() const
    {
        QStringList out;
        for (int row = 1; row < 6; ++row)
            out << gridText(row, 0);
        return out;
    }

    /** The body, one text per row with its cells joined by commas. */
    QStringList bodyRows() const
    {
        QStringList out;
        for (int row = 1; row < 6; ++row) {
            QStringList cells;
            for (int column = 1; column < 6; ++column)
                cells << gridText(row, column);
            out << cells.join(u',');
        }
        return out;
    }

    bool gridIsEmpty() const
    {
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column)
                if (!gridText(row, column).isEmpty())
                    return false;
        return true;
    }
};

} // namespace fb::test
