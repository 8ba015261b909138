#pragma once

#include "data/DiaryExpenseStatements.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/DeletionRecord.h"
#include "platform/db/Table.h"
#include "platform/rtl/Money.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb::data {

/**
 * The data module: the one connection and every dataset, statement object and data source
 * of the client, created once at start-up and reached through MainDataModule. The members
 * keep the names the rest of the client and the tests use; the rules of the datasets are
 * filled in by the subsystems that own them.
 */
class TMainDataModule : public QObject
{
    Q_OBJECT

public:
    explicit TMainDataModule(QObject* parent = nullptr);
    ~TMainDataModule() override;

    TMainDataModule(const TMainDataModule&) = delete;
    TMainDataModule& operator=(const TMainDataModule&) = delete;

    fb::db::Connection* FurrowbookConnection = nullptr;

    // The catalogue, in declaration order.
    fb::db::Table* ADOTableStoredCosts = nullptr;
    fb::db::Command* ADOQuerySubmit = nullptr;
    fb::db::Dataset* ADODataSetGetCat = nullptr;
    fb::db::Dataset* ADODataSetCDExp = nullptr;
    fb::db::Dataset* ADODataSetPad = nullptr;
    fb::db::Dataset* ADODataSetRev = nullptr;
    fb::db::Dataset* ADODataSetRevSubTotal = nullptr;
    fb::db::Dataset* ADODataSetExpSubTotal = nullptr;
    fb::db::Dataset* ADODataSetGetExpName = nullptr;
    fb::db::Dataset* ADODataSetGetUnitCost = nullptr;
    fb::db::Dataset* ADODataSetExpTotal = nullptr;
    fb::db::Dataset* ADODataSetRevName = nullptr;
    fb::db::Dataset* ADODataSetRevUC = nullptr;
    fb::db::Dataset* ADODataSetGetPadSize = nullptr;
    fb::db::Dataset* ADODataSetGetYield = nullptr;
    fb::db::Dataset* ADODataSetFarm = nullptr;
    fb::db::Dataset* ADODataSetGetSeason = nullptr;
    fb::db::Dataset* ADODataSetSpray = nullptr;
    fb::db::Command* ADOChangeSprayExp = nullptr;
    fb::db::Dataset* ADOFarmReport = nullptr;
    fb::db::Dataset* ADODataSetFert = nullptr;
    fb::db::Command* ADOChangeFertExp = nullptr;
    fb::db::Dataset* ADODSIsSprayIdInExp = nullptr;
    fb::db::Dataset* ADODSIsFertIdInExp = nullptr;
    fb::db::Dataset* ADODataSetCrop = nullptr;
    fb::db::Dataset* ADODataSetGetCropSize = nullptr;
    fb::db::Dataset* ADOFieldHistory = nullptr;
    fb::db::Dataset* ADOSprayReport = nullptr;
    fb::db::Dataset* ADODataSetGetUserTypeId = nullptr;
    fb::db::Dataset* ADODataSetBus = nullptr;
    fb::db::Dataset* ADOSprayDiary = nullptr;
    fb::db::Dataset* ADOFertDiary = nullptr;
    fb::db::Dataset* ADODataSetVersion = nullptr;
    fb::db::Dataset* ADOOutputHistory = nullptr;
    fb::db::Dataset* ADOCropSummary = nullptr;
    fb::db::Dataset* ADOBusinessSummary = nullptr;

    // Data sources the grids bind to.
    fb::db::DataSource* DataSourceStoredCosts = nullptr;
    fb::db::DataSource* DataSourceGetCat = nullptr;
    fb::db::DataSource* DataSourceCDExp = nullptr;
    fb::db::DataSource* DataSourcePad = nullptr;
    fb::db::DataSource* DataSourceExpSubTotal = nullptr;
    fb::db::DataSource* DataSourceRev = nullptr;
    fb::db::DataSource* DataSourceRevSubTotal = nullptr;
    fb::db::DataSource* DataSourceGetExpName = nullptr;
    fb::db::DataSource* DataSourceGetUnitCost = nullptr;
    fb::db::DataSource* DataSourceExpTotal = nullptr;
    fb::db::DataSource* DataSourceRevName = nullptr;
    fb::db::DataSource* DataSourceRevUC = nullptr;
    fb::db::DataSource* DataSourceGetPadSize = nullptr;
    fb::db::DataSource* DataSourceGetYield = nullptr;
    fb::db::DataSource* DataSourceFarm = nullptr;
    fb::db::DataSource* DataSourceGetSeason = nullptr;
    fb::db::DataSource* DataSourceSpray = nullptr;
    fb::db::DataSource* DataSourceFert = nullptr;
    fb::db::DataSource* DataSourceCrop = nullptr;
    fb::db::DataSource* DataSourceBus = nullptr;

    /** Credentials of the current login, as the login event and Reconnect record them. */
    QString LoginUserName;
    QString LoginPassword;
    /**
     * Shows a plain message to the user; the shell sets it, as the data module has no windows.
     * Unset, a message becomes a usage error carrying its text.
     */
    std::function<void(const QString&)> ShowMessage;
    /** "Insert" between before-post and after-post of a new business row, empty otherwise. */
    QString BusPostMode;
    /** Set by the spray dataset's before-post rule for its after-post rule. */
    bool SprayPostWasInsert = false;

    /** The names of the 36 catalogue objects in declaration order. */
    QStringList catalogueNames() const { return m_catalogueNames; }
    /** Every dataset of the catalogue (the stored-costs table included), in order. */
    const QList<fb::db::Dataset*>& datasets() const { return m_datasets; }
    /** The data sources in declaration order. */
    QList<fb::db::DataSource*> dataSources() const;

    /**
     * Account id of a login, from the first agr.UserType row of that name. The lookup
     * dataset stays open. A login without a row raises DatabaseError naming it.
     */
    int GetUserTypeId(const QString& userName);
    /** Account type of a login ("consultant", ...); as GetUserTypeId. */
    QString GetUserType(const QString& userName);
    /** A crop's own area in hectares; no such crop or no size raises DatabaseError. */
    double GetCropSize(int cropId);
    /** A field's size in hectares; no such field or no size raises DatabaseError. */
    double GetPaddockSize(int padId);
    /**
     * Reopens the connection with the remembered credentials appended to baseConnectionString,
     * the login prompt off from then on. The login event sees empty credentials meanwhile; the
     * remembered ones are written back afterwards, also when the open fails (then its error
     * is raised), so that a later reconnect can still send them.
     */
    void Reconnect(const QString& baseConnectionString);

    /** Runs one built statement through ADOQuerySubmit: cleared, the statement as its only
     *  line, executed. */
    void Submit(const QString& statement);

    // --- Financial records: the price list's lookups and statements (StoredCostLookups.cpp)
    //     and the expense lines of a crop with their totals (ExpenseLines.cpp).

    /**
     * The ExpName of the current row of the stored-name query for a category and business,
     * or "Null" when there is none. The query is opened when closed; an open one is not run
     * again and keeps its row, so callers close it, then step through its rows.
     */
    QString GetStoredName(int CatId, int BusId);
    /** Every distinct stored name of a category and business, in the query's order. */
    QStringList GetStoredNames(int CatId, int BusId);
    /** The first stored price of a name in general number form ("12.5"); empty for none. */
    QString GetStoredUnitCost(int CatId, const QString& Name, int BusId);
    /** The same price as a number, for callers that take it into a money field. */
    std::optional<fb::Money> StoredUnitCost(int CatId, const QString& Name, int BusId);
    /** Every distinct stored price of a name, each as GetStoredUnitCost writes it. */
    QStringList GetStoredUnitCosts(int CatId, const QString& Name, int BusId);
    /** A new price-list row, sent as built text through ADOQuerySubmit. */
    void InsertStoredCost(const QString& Name, int CatId, int BusId, fb::Money UnitCost,
                          QDate Date);
    /** Name, price and date of a price-list row; its category and business stay. */
    void UpdateStoredCost(int StoredCostsId, const QString& Name, fb::Money UnitCost, QDate Date);
    /** The price list shows and keeps whole names (the view declares fewer characters). */
    void KeepWholeStoredNames();

    /**
     * Opens ADODataSetCDExp on a crop's expense lines: Mode 0 those of one category, Mode 1
     * all of them. Any other mode is a caller's error: it says so and opens the lines shown
     * before again.
     */
    void PopulateExpenses(int YearId, int PaddockId, quint8 Mode, int CatId, int CropId);
    /** Sum of a crop's lines of one category; 0 without lines. */
    fb::Money GetExpenseSubTotal(int YearId, int PaddockId, int CropId, int CatId);
    /** Sum of all of a crop's lines; 0 without lines. */
    fb::Money GetExpenseTotal(int YearId, int PaddockId, int CropId);

    // --- The revenue lines of a crop (defined in data/RevenueQueries.cpp) ---
    /** Reopens ADODataSetRev with the lines of one crop (parameters season, field, crop). */
    void PopulateRevenue(int yearId, int paddockId, int cropId);
    /** The sum of a crop's line revenues, 0 without lines; ADODataSetRevSubTotal stays open. */
    fb::Money GetRevenueTotal(int yearId, int paddockId, int cropId);

    // --- The sensitivity analysis's revenue lookups (defined in data/SensitivityLookups.cpp).
    //     Price and yield are read for the selected season as well as field and name, so that
    //     a product grown there in another season never lends its figures.

    /**
     * The RevName of the current row of the revenue-name query for a season and field, or
     * "Null" when there is none. Opened when closed; an open query keeps its row, so callers
     * close it.
     */
    QString GetRevenueName(int YearId, int PaddockId);
    /** Every distinct revenue name of a season and field, in the query's order. */
    QStringList GetRevenueNames(int YearId, int PaddockId);
    /** The first recorded price of a name in a field and season; none without a line. */
    std::optional<fb::Money> GetRevenueUnitPrice(const QString& RevName, int PaddockId, int YearId);
    /** The first recorded yield of a name in a field and season; none without a line. */
    std::optional<double> GetRevenueYield(const QString& RevName, int PaddockId, int YearId);

    // --- The spray and fertiliser diaries and their expense lines (defined in
    //     data/DiaryRecords.cpp). A failed open says the connection is lost and leaves the
    //     diary closed.

    /** Reopens ADODataSetSpray with the rows of one crop (season, field, crop). */
    void PopulateSpray(int YearId, int PaddockId, int CropId);
    /** Reopens ADODataSetFert with the rows of one crop (field first, then season, crop). */
    void PopulateFert(int PaddockId, int YearId, int CropId);
    /** Whether an expense line links to the spray row; ADODSIsSprayIdInExp stays open. */
    bool IsSprayIdInExp(int SprayId);
    /** Whether an expense line links to the fertiliser row; ADODSIsFertIdInExp stays open. */
    bool IsFertIdInExp(int FertId);
    /**
     * After a diary row was stored: a dated row gets its line inserted or rewritten, an
     * undated one loses its line, on ADOChangeSprayExp or ADOChangeFertExp.
     */
    void KeepExpenseLineInStep(diaryexpenses::Diary diary, const diaryexpenses::DiaryRow& row);
    /** Before a stored diary row is deleted: its line goes, whether there is one or not. */
    void RemoveExpenseLine(diaryexpenses::Diary diary, const diaryexpenses::DiaryRow& row);

    // --- Keeping what is deleted (defined in data/KeptDeletions.cpp).

    /**
     * A deletion record of this database by the current login, for the delete of a record of
     * a kind ("Farm", "Expense") and name; the caller captures its statements and writes it.
     */
    std::unique_ptr<fb::db::DeletionRecord> StartDeletionRecord(const QString& level,
                                                                const QString& name) const;
    /** The database as the deletion records name it. */
    QString DatabaseName() const;
    /** Whether the connection is to an embedded file, the one that can be copied. */
    bool IsEmbedded() const;
    /** The embedded file open, empty on a server. */
    QString EmbeddedFile() const;

private:
    /** The row deletes of the price list, the lines and the diaries keep what they remove. */
    void keepRowDeletions();
    fb::db::DataSource* addDataSource(const QString& name, fb::db::Dataset* dataset);
    void openUserType(const QString& userName);

    void buildCatalogue();
    void buildDataSources();

    QStringList m_catalogueNames;
    QList<fb::db::Dataset*> m_datasets;
    std::vector<std::unique_ptr<fb::db::Command>> m_commands;
    std::vector<std::unique_ptr<fb::db::DataSource>> m_dataSources;
};

/** The one data module of the run; set while it exists. */
extern TMainDataModule* MainDataModule;

} // namespace fb::data
