/*
 * Builds the data module: one connection, then the datasets and commands of the catalogue, the
 * data sources over them, and the hooks that record row deletes. The module publishes itself
 * through the global MainDataModule only after all of that. The lookup methods close a
 * parameterised dataset, bind, reopen and read its first row, throwing DatabaseError when the row
 * or value is missing. Reconnect opens the connection with the login quoted into its string, and
 * Submit runs one statement through the shared submit command. The destructor removes the datasets
 * before the connection.
 */
#include "data/MainDataModule.h"

#include "data/catalogue/CatalogueBuilder.h"
#include "data/catalogue/DiaryCatalogue.h"
#include "data/catalogue/FinanceCatalogue.h"
#include "data/catalogue/ReportCatalogue.h"
#include "data/catalogue/SelectionCatalogue.h"
#include "data/catalogue/SetupCatalogue.h"
#include "data/catalogue/ShellCatalogue.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"

namespace fb::data {

// This is set at the end of construction and cleared only by the module it points to.
TMainDataModule* MainDataModule = nullptr;

using fb::db::Dataset;
using fb::db::Field;

TMainDataModule::TMainDataModule(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MainDataModule"));
    FurrowbookConnection = new fb::db::Connection(this);
    FurrowbookConnection->setObjectName(QStringLiteral("FurrowbookConnection"));
    // The order matters: data sources wrap dataset pointers and keepRowDeletions sets hooks on
    // them, so the catalogue comes first. The global is set last, so a constructor that throws
    // never publishes a half-built module.
    buildCatalogue();
    buildDataSources();
    keepRowDeletions();
    MainDataModule = this;
}

TMainDataModule::~TMainDataModule()
{
    // The global is cleared only when it still points here, so a newer module stays published.
    if (MainDataModule == this)
        MainDataModule = nullptr;
    // Datasets detach from the connection as they go, so they go first.
    for (qsizetype i = m_datasets.size() - 1; i >= 0; --i)
        delete m_datasets[i];
    m_datasets.clear();
    // The connection is deleted explicitly after the datasets instead of waiting for QObject's
    // child clean-up, which would run after this body.
    delete FurrowbookConnection;
    FurrowbookConnection = nullptr;
}

fb::db::DataSource* TMainDataModule::addDataSource(const QString& name, Dataset* dataset)
{
    // The module owns each DataSource. The returned pointer stays valid while the module lives,
    // since growing the vector moves only the unique_ptrs.
    m_dataSources.push_back(std::make_unique<fb::db::DataSource>(name, dataset));
    return m_dataSources.back().get();
}

QList<fb::db::DataSource*> TMainDataModule::dataSources() const
{
    // Copies the raw pointers in creation order; no ownership passes to the caller.
    QList<fb::db::DataSource*> out;
    for (const auto& ds : m_dataSources)
        out.append(ds.get());
    return out;
}

void TMainDataModule::buildCatalogue()
{
    // The declaration order; each subsystem's objects are built in its own file.
    catalogue::CatalogueBuilder b(FurrowbookConnection, this, m_datasets, m_catalogueNames,
                                  m_commands);
    ADOTableStoredCosts = catalogue::storedCosts(b);
    ADOQuerySubmit = b.command(QStringLiteral("ADOQuerySubmit"));
    ADODataSetGetCat = catalogue::expenseCategories(b);
    ADODataSetCDExp = catalogue::expenseLines(b);
    ADODataSetPad = catalogue::paddocks(b);
    ADODataSetRev = catalogue::revenueLines(b);
    ADODataSetRevSubTotal = catalogue::revenueSubTotal(b);
    ADODataSetExpSubTotal = catalogue::expenseSubTotal(b);
    ADODataSetGetExpName = catalogue::storedNames(b);
    ADODataSetGetUnitCost = catalogue::storedUnitCost(b);
    ADODataSetExpTotal = catalogue::expenseTotal(b);
    ADODataSetRevName = catalogue::revenueNames(b);
    ADODataSetRevUC = catalogue::revenueUnitCost(b);
    ADODataSetGetPadSize = catalogue::paddockSize(b);
    ADODataSetGetYield = catalogue::revenueYield(b);
    ADODataSetFarm = catalogue::farms(b);
    ADODataSetGetSeason = catalogue::seasons(b);
    ADODataSetSpray = catalogue::sprays(b);
    ADOChangeSprayExp = catalogue::sprayExpenseChange(b);
    ADOFarmReport = catalogue::farmSummary(b);
    ADODataSetFert = catalogue::fertilisers(b);
    ADOChangeFertExp = catalogue::fertExpenseChange(b);
    ADODSIsSprayIdInExp = catalogue::sprayExpenseLookup(b);
    ADODSIsFertIdInExp = catalogue::fertExpenseLookup(b);
    ADODataSetCrop = catalogue::crops(b);
    ADODataSetGetCropSize = catalogue::cropSize(b);
    ADOFieldHistory = catalogue::fieldHistory(b);
    ADOSprayReport = catalogue::sprayReport(b);
    ADODataSetGetUserTypeId = catalogue::userType(b);
    ADODataSetBus = catalogue::businesses(b);
    ADOSprayDiary = catalogue::farmSprayDiary(b);
    ADOFertDiary = catalogue::farmFertDiary(b);
    ADODataSetVersion = catalogue::version(b);
    ADOOutputHistory = catalogue::outputHistory(b);
    ADOCropSummary = catalogue::cropSummary(b);
    ADOBusinessSummary = catalogue::businessSummary(b);
}

void TMainDataModule::buildDataSources()
{
    // Each data source wraps a dataset made in buildCatalogue, so this method must run after it.
    DataSourceStoredCosts =
        addDataSource(QStringLiteral("DataSourceStoredCosts"), ADOTableStoredCosts);
    DataSourceGetCat = addDataSource(QStringLiteral("DataSourceGetCat"), ADODataSetGetCat);
    DataSourceCDExp = addDataSource(QStringLiteral("DataSourceCDExp"), ADODataSetCDExp);
    DataSourcePad = addDataSource(QStringLiteral("DataSourcePad"), ADODataSetPad);
    DataSourceExpSubTotal =
        addDataSource(QStringLiteral("DataSourceExpSubTotal"), ADODataSetExpSubTotal);
    DataSourceRev = addDataSource(QStringLiteral("DataSourceRev"), ADODataSetRev);
    DataSourceRevSubTotal =
        addDataSource(QStringLiteral("DataSourceRevSubTotal"), ADODataSetRevSubTotal);
    DataSourceGetExpName =
        addDataSource(QStringLiteral("DataSourceGetExpName"), ADODataSetGetExpName);
    DataSourceGetUnitCost =
        addDataSource(QStringLiteral("DataSourceGetUnitCost"), ADODataSetGetUnitCost);
    DataSourceExpTotal = addDataSource(QStringLiteral("DataSourceExpTotal"), ADODataSetExpTotal);
    DataSourceRevName = addDataSource(QStringLiteral("DataSourceRevName"), ADODataSetRevName);
    DataSourceRevUC = addDataSource(QStringLiteral("DataSourceRevUC"), ADODataSetRevUC);
    DataSourceGetPadSize =
        addDataSource(QStringLiteral("DataSourceGetPadSize"), ADODataSetGetPadSize);
    DataSourceGetYield = addDataSource(QStringLiteral("DataSourceGetYield"), ADODataSetGetYield);
    DataSourceFarm = addDataSource(QStringLiteral("DataSourceFarm"), ADODataSetFarm);
    DataSourceGetSeason = addDataSource(QStringLiteral("DataSourceGetSeason"), ADODataSetGetSeason);
    DataSourceSpray = addDataSource(QStringLiteral("DataSourceSpray"), ADODataSetSpray);
    DataSourceFert = addDataSource(QStringLiteral("DataSourceFert"), ADODataSetFert);
    DataSourceCrop = addDataSource(QStringLiteral("DataSourceCrop"), ADODataSetCrop);
    DataSourceBus = addDataSource(QStringLiteral("DataSourceBus"), ADODataSetBus);
}

// When the login has no row, the error names the login. Otherwise the cursor is left on the first
// row for the caller to read. If several rows match, the first one wins.
void TMainDataModule::openUserType(const QString& userName)
{
    Dataset* ds = ADODataSetGetUserTypeId;
    ds->close();
    ds->setParameter(QStringLiteral("UName"), userName);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(
            QStringLiteral("The login \"%1\" has no account (no agr.UserType row).").arg(userName));
    ds->first();
}

// The query reopens on every call; no result is cached.
int TMainDataModule::GetUserTypeId(const QString& userName)
{
    openUserType(userName);
    return ADODataSetGetUserTypeId->fieldByName(QStringLiteral("UserTypeId"))->asInteger();
}

QString TMainDataModule::GetUserType(const QString& userName)
{
    openUserType(userName);
    return ADODataSetGetUserTypeId->fieldByName(QStringLiteral("UserType"))->asString();
}

// A missing crop and a crop with a NULL area raise different errors. NULL is not read as 0.
double TMainDataModule::GetCropSize(int cropId)
{
    Dataset* ds = ADODataSetGetCropSize;
    ds->close();
    ds->setParameter(QStringLiteral("CropId"), cropId);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(QStringLiteral("There is no crop with the id %1.").arg(cropId));
    ds->first();
    Field* size = ds->fieldByName(QStringLiteral("CropSize"));
    if (size->isNull())
        throw fb::db::DatabaseError(
            QStringLiteral("The crop with the id %1 has no crop area.").arg(cropId));
    return size->asFloat();
}

// Like GetCropSize, a missing field and a NULL size raise different errors.
double TMainDataModule::GetPaddockSize(int padId)
{
    Dataset* ds = ADODataSetGetPadSize;
    ds->close();
    ds->setParameter(QStringLiteral("PadId"), padId);
    ds->open();
    if (ds->isEmpty())
        throw fb::db::DatabaseError(QStringLiteral("There is no field with the id %1.").arg(padId));
    ds->first();
    Field* size = ds->fieldByName(QStringLiteral("PaddockSize"));
    if (size->isNull())
        throw fb::db::DatabaseError(
            QStringLiteral("The field with the id %1 has no size.").arg(padId));
    return size->asFloat();
}

void TMainDataModule::Reconnect(const QString& baseConnectionString)
{
    // The login values are copied first and written back after the open, on success or failure.
    // This way the module ends with the values it was called with, whatever the open does to them.
    const QString userName = LoginUserName;
    const QString password = LoginPassword;
    const auto restore = [&] {
        LoginUserName = userName;
        LoginPassword = password;
    };
    // The connection is closed before its string is replaced.
    FurrowbookConnection->close();
    // The values are quoted, so a password with ";" or "=" logs in as typed and adds no key.
    FurrowbookConnection->setConnectionString(baseConnectionString + QStringLiteral(";User ID=") +
                                              db::ConnectionString::quoteValue(userName) +
                                              QStringLiteral(";Password=") +
                                              db::ConnectionString::quoteValue(password));
    FurrowbookConnection->setLoginPromptEnabled(false);
    try {
        FurrowbookConnection->open();
    } catch (...) {
        // The values are restored and the open's own exception is rethrown unchanged.
        restore();
        throw;
    }
    restore();
}

void TMainDataModule::Submit(const QString& statement)
{
    // Clearing first stops statements from piling up in the command. Any error from execute
    // reaches the caller.
    ADOQuerySubmit->clear();
    ADOQuerySubmit->addLine(statement);
    ADOQuerySubmit->execute();
}

} // namespace fb::data
