/*
 * Creates the large benchmark file and finds the sample crop the benchmarks work on.
 * generateLargeDatabase makes the store with its bench login, then in one transaction inserts
 * businesses, their stored costs, farms, fields and one crop per field and season, adds a second
 * crop to the middle field, writes revenue and diary rows per crop and finally deals expense lines
 * across all crops in turn. It returns the SampleCrop for that two-crop field; findSampleCrop
 * recovers the same kind of value from a file made earlier. benchFile holds the path and sample
 * that BenchMain fills before any benchmark runs.
 */
#include "LargeDatabase.h"

#include "data/EmbeddedStore.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <stdexcept>

namespace fb::bench {

namespace {

// Any failed insert throws with the driver's message, so generation stops before the commit.
void check(QSqlQuery& q)
{
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

} // namespace

SampleCrop generateLargeDatabase(const QString& path, const LargeDatabaseShape& shape)
{
    // The store's own schema and the bench login come first; the raw connection below only fills
    // tables.
    data::EmbeddedStore::create(path, false, 1000);
    data::EmbeddedStore::addLogin(path, QStringLiteral("bench"), QStringLiteral("bench"),
                                  QStringLiteral("grower"), 1000);
    SampleCrop sample;
    const QString name = QStringLiteral("bench-generator");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // An open failure throws rather than returning a sample for a file that was not filled.
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        {
            QSqlQuery q(db);
            // Syncs are skipped and every insert runs in one transaction, which keeps writing many
            // rows fast.
            q.exec(QStringLiteral("PRAGMA synchronous=OFF"));
            db.transaction();
            // A fixed seed, so the same shape gives the same field sizes and costs on every run.
            QRandomGenerator rng(20081);
            // The first season is the Year row for '2007-08' when the store has it; seasons after
            // it take the following ids.
            const int firstYear = [&] {
                QSqlQuery y(db);
                y.exec(QStringLiteral("SELECT YearId FROM Year WHERE HarvestYear = '2007-08'"));
                return y.next() ? y.value(0).toInt() : 8;
            }();
            QSqlQuery bus(db), link(db), farm(db), pad(db), crop(db), exp(db), rev(db), spray(db),
                fert(db), cost(db);
            bus.prepare(
                QStringLiteral("INSERT INTO Business (BusName, BusComment) VALUES (?, '')"));
            // Links the bench login's user type to each new business as it is made.
            link.prepare(QStringLiteral("INSERT INTO Users (UserTypeId, BusId) SELECT UserTypeId, "
                                        "? FROM UserType WHERE UserName = 'bench'"));
            farm.prepare(QStringLiteral(
                "INSERT INTO Farm (FarmName, FarmComment, BusId) VALUES (?, '', ?)"));
            pad.prepare(QStringLiteral(
                "INSERT INTO Paddock (PaddockName, PaddockSize, FarmId) VALUES (?, ?, ?)"));
            crop.prepare(QStringLiteral(
                "INSERT INTO Crop (CropName, YearId, PaddockId, CropSize) VALUES (?, ?, ?, ?)"));
            exp.prepare(
                QStringLiteral("INSERT INTO Expenses (ExpCatID, PaddockId, ExpName, ExpPadSize, "
                               "ExpQuantity, UnitCost, Expenses, ExpCost, ExpDate, YearId, CropId) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // Quantity and revenue are bound per crop from its size; a 50 ha crop gets quantity
            // 125 and revenue 31250.
            rev.prepare(QStringLiteral(
                "INSERT INTO Revenue (RevName, RevQuantity, RevYield, UnitCost, Revenue, RevCost, "
                "PaddockId, RevDate, RevPadSize, YearId, CropId) VALUES ('Wheat APW', ?, 2.5, 250, "
                "?, 625, ?, '2008-12-01 00:00:00', ?, ?, ?)"));
            spray.prepare(QStringLiteral(
                "INSERT INTO Spray (PaddockId, SprayVisitDate, SprayConsultant, SpraySprayedDate, "
                "SprayName, SprayRate, SprayArea, UnitCost, SprayCost, SprayExpense, YearId, "
                "CropId) VALUES (?, '2008-06-01 00:00:00', 'Agronomist', '2008-06-03 00:00:00', "
                "'Glyphosate 450', 1.5, ?, 6.5, 9.75, ?, ?, ?)"));
            fert.prepare(
                QStringLiteral("INSERT INTO Fertilizer (PaddockId, FertDate, FertName, FertRate, "
                               "FertArea, UnitCost, FertCost, FertExpense, YearId, CropId) VALUES "
                               "(?, '2008-05-20 00:00:00', 'Urea', 0.1, ?, 550, 55, ?, ?, ?)"));
            cost.prepare(
                QStringLiteral("INSERT INTO StoredCosts (ExpName, StoredCostsDate, UnitCost, "
                               "ExpCatID, BusId) VALUES (?, '2008-03-25 00:00:00', ?, ?, ?)"));

            // Every crop is kept so revenue, diary and expense rows can be attached later.
            struct CropRef
            {
                int year, pad, crop;
                double size;
            };
            QList<CropRef> crops;
            for (int b = 1; b <= shape.businesses; ++b) {
                bus.addBindValue(QStringLiteral("Business %1").arg(b));
                check(bus);
                const int busId = bus.lastInsertId().toInt();
                link.addBindValue(busId);
                check(link);
                for (int c = 0; c < shape.storedCostsPerBusiness; ++c) {
                    cost.addBindValue(QStringLiteral("Product %1").arg(c));
                    cost.addBindValue(1 + c * 0.75);
                    cost.addBindValue(1 + c % 8);
                    cost.addBindValue(busId);
                    check(cost);
                }
                for (int f = 1; f <= shape.farmsPerBusiness; ++f) {
                    farm.addBindValue(QStringLiteral("Farm %1-%2").arg(b).arg(f));
                    farm.addBindValue(busId);
                    check(farm);
                    const int farmId = farm.lastInsertId().toInt();
                    for (int p = 1; p <= shape.fieldsPerFarm; ++p) {
                        // bounded(900) gives 0..899, so sizes run from 10.0 to 99.9.
                        const double size = 10 + rng.bounded(900) / 10.0;
                        pad.addBindValue(QStringLiteral("Field %1").arg(p));
                        pad.addBindValue(size);
                        pad.addBindValue(farmId);
                        check(pad);
                        const int padId = pad.lastInsertId().toInt();
                        for (int s = 0; s < shape.seasons; ++s) {
                            crop.addBindValue(QStringLiteral("Wheat"));
                            crop.addBindValue(firstYear + s);
                            crop.addBindValue(padId);
                            crop.addBindValue(size);
                            check(crop);
                            // Season s of each field uses year firstYear + s.
                            crops.append({firstYear + s, padId, crop.lastInsertId().toInt(), size});
                        }
                    }
                }
            }
            // The middle field carries a second crop in the same season, so that a change of
            // crop can be measured.
            const CropRef middle = crops[crops.size() / 2];
            // The extra crop takes half the field's size: a 60.0 field gets a 30.0 crop.
            crop.addBindValue(QStringLiteral("Barley"));
            crop.addBindValue(middle.year);
            crop.addBindValue(middle.pad);
            crop.addBindValue(middle.size / 2);
            check(crop);
            crops.append({middle.year, middle.pad, crop.lastInsertId().toInt(), middle.size / 2});
            // Year, field, first crop, a fixed category and the barley crop, in the order
            // findSampleCrop fills too.
            sample = {middle.year, middle.pad, middle.crop, 3, crops.last().crop};
            // The barley crop gets revenue and diary rows like every other crop.
            for (const CropRef& c : crops) {
                for (int r = 0; r < shape.revenueLinesPerCrop; ++r) {
                    rev.addBindValue(c.size * 2.5);
                    rev.addBindValue(c.size * 625);
                    rev.addBindValue(c.pad);
                    rev.addBindValue(c.size);
                    rev.addBindValue(c.year);
                    rev.addBindValue(c.crop);
                    check(rev);
                }
                for (int d = 0; d < shape.diaryRowsPerCrop; ++d) {
                    for (QSqlQuery* diary : {&spray, &fert}) {
                        diary->addBindValue(c.pad);
                        diary->addBindValue(c.size);
                        // Spray rows cost 9.75 a unit of area and fertiliser rows 55, so a 40 crop
                        // gets 390 and 2200.
                        diary->addBindValue(c.size * (diary == &spray ? 9.75 : 55));
                        diary->addBindValue(c.year);
                        diary->addBindValue(c.crop);
                        check(*diary);
                    }
                }
            }
            for (long long i = 0; i < shape.expenseLines; ++i) {
                const CropRef& c = crops[qsizetype(i % crops.size())];
                const double quantity = 1 + rng.bounded(100) / 10.0;
                // Quantity runs 1.0 to 10.9 and unit cost 2.00 to 51.99.
                const double unit = 2 + rng.bounded(5000) / 100.0;
                exp.addBindValue(1 + int(i % 8));
                exp.addBindValue(c.pad);
                exp.addBindValue(QStringLiteral("Product %1").arg(i % 60));
                exp.addBindValue(c.size);
                exp.addBindValue(quantity);
                exp.addBindValue(unit);
                // The line total is per-area cost times the crop's size: unit 4, quantity 2 and
                // size 50 give 8 and 400.
                exp.addBindValue(unit * quantity * c.size);
                exp.addBindValue(unit * quantity);
                exp.addBindValue(QStringLiteral("2008-%1-%2 00:00:00")
                                     .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                     .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
                exp.addBindValue(c.year);
                exp.addBindValue(c.crop);
                check(exp);
            }
            // The single commit makes every row visible at once.
            db.commit();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return sample;
}

// Picks the first year and field with exactly two crops; MIN and MAX give the first crop and the
// second.
SampleCrop findSampleCrop(const QString& path)
{
    SampleCrop sample{17, 1, 0, 3, 0};
    const QString name = QStringLiteral("bench-probe");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(QStringLiteral("SELECT YearId, PaddockId, MIN(CropId), MAX(CropId) FROM Crop "
                                   "GROUP BY YearId, PaddockId HAVING COUNT(*) = 2 LIMIT 1"),
                    db);
        if (q.next()) {
            sample = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), 3,
                      q.value(3).toInt()};
        } else {
            // A file from before the second crop: a crop from the middle, none to change to.
            QSqlQuery middle(
                QStringLiteral("SELECT YearId, PaddockId, CropId FROM Crop ORDER BY "
                               "CropId LIMIT 1 OFFSET (SELECT count(*) / 2 FROM Crop)"),
                db);
            if (middle.next())
                sample = {middle.value(0).toInt(), middle.value(1).toInt(), middle.value(2).toInt(),
                          3, 0};
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return sample;
}

BenchFile& benchFile()
{
    // One instance, made on first use and shared by every benchmark in the process.
    static BenchFile file;
    return file;
}

} // namespace fb::bench
