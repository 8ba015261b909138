// The Farms page, and the delete of a farm with its fields and everything on them.

#include "setup/FarmsTab.h"

#include "data/MainDataModule.h"
#include "data/SelectionQueries.h"
#include "data/SetupStatements.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/PageParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fb::setup {

FarmsTab::FarmsTab(const shell::TabContext& context, SetupControls& controls, QWidget* pages)
    : SetupPage(context, pages,
                {"TabFarm", " Farms ", "Label34", "Farms and Blocks", "BtnFAppend", "New Farm", "F",
                 "DBGridFarm"},
                {controls.TabFarm, controls.Label34, controls.BtnFAppend, controls.BtnFSubmit,
                 controls.BtnFDel, controls.DBGridFarm},
                {{"FarmId"}, {"FarmName", "Name", 201}, {"FarmComment", "Comment", 260}})
    , ui(controls)
{
    ui::onClick(ui.BtnFAppend, this, [this] { BtnFAppendClick(); });
    ui::onClick(ui.BtnFSubmit, this, [this] { BtnFSubmitClick(); });
    ui::onClick(ui.BtnFDel, this, [this] { BtnFDelClick(); });
    ui.DBGridFarm->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridFarmKeyDown(key, shift);
    };

    // Under the grid: what a spray record names of the property.
    auto* details = new QWidget(page());
    details->setObjectName(QStringLiteral("PanelFarmDetails"));
    auto* grid = new QGridLayout(details);
    grid->setContentsMargins(0, 8, 243, 0);
    EditFarmAddress = new QLineEdit(details);
    EditFarmAddress->setObjectName(QStringLiteral("EditFarmAddress"));
    EditFarmOccupier = new QLineEdit(details);
    EditFarmOccupier->setObjectName(QStringLiteral("EditFarmOccupier"));
    grid->addWidget(new QLabel(QStringLiteral("Property Address"), details), 0, 0);
    grid->addWidget(EditFarmAddress, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Owner / Occupier"), details), 1, 0);
    grid->addWidget(EditFarmOccupier, 1, 1);
    details->setEnabled(false);
    // The cast requires the page's layout to be a `QVBoxLayout`.
    static_cast<QVBoxLayout*>(page()->layout())->addWidget(details);
    // `textEdited` fires only on typing, not on `setText`. Filling the boxes from
    // `followCurrentFarm` therefore never marks the details as edited.
    for (QLineEdit* edit : {EditFarmAddress, EditFarmOccupier})
        connect(edit, &QLineEdit::textEdited, this, [this] { detailsEdited(); });
}

void FarmsTab::bind()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    db::Dataset& farms = *dm.ADODataSetFarm;
    farms.beforePost = [this](db::Dataset& d) { ADODataSetFarmBeforePost(d); };
    farms.afterPost = [this](db::Dataset& d) { ADODataSetFarmAfterPost(d); };
    farms.afterDelete = [this](db::Dataset& d) { ADODataSetFarmAfterDelete(d); };
    ui.DBGridFarm->setDataSource(dm.DataSourceFarm);
    // Moving rows and reloading both refill the boxes. The connections are kept in `m_rowSignals`
    // so `unbind` can disconnect them.
    const auto follow = [this] { followCurrentFarm(); };
    m_rowSignals.append(connect(&farms, &db::Dataset::currentChanged, this, follow));
    m_rowSignals.append(connect(&farms, &db::Dataset::rowsReset, this, follow));
    // A cancelled edit: the boxes show what is stored again.
    m_rowSignals.append(connect(&farms, &db::Dataset::stateChanged, this, [this, &farms] {
        // Entering edit state clears `m_posting`. Leaving it while not posting, with edited
        // details, is a cancel. The key is then set to "-", which `currentFarmKey` never returns,
        // so the boxes are forced to reload.
        if (farms.isEditing()) {
            m_posting = false;
        } else if (!m_posting && m_detailsEdited) {
            m_detailsRow = QStringLiteral("-");
            followCurrentFarm();
        }
    }));
}

void FarmsTab::unbind()
{
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    farms.clearRules();
    // The transaction flag set by a post with details is turned off again here.
    farms.setWritesInTransaction(false);
    for (const QMetaObject::Connection& c : std::as_const(m_rowSignals))
        disconnect(c);
    m_rowSignals.clear();
}

void FarmsTab::TabSFarmShow()
{
    noteShown("TabSFarmShow");
    if (const std::optional<int> busId = selection().id(Level::Business)) {
        data::TMainDataModule& dm = *data::MainDataModule;
        data::openFarms(dm, *busId);
        // The details of every farm of the business are read once, keyed by farm id. The key is
        // set to "-" so the boxes refill even when the same row stays current.
        m_details = data::readBusinessFarmDetails(dm, *busId);
        m_detailsRow = QStringLiteral("-");
        followCurrentFarm();
    }
}

QString FarmsTab::currentFarmKey() const
{
    const db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    // An empty key means there is no current row.
    if (!farms.isActive() || farms.isEmpty() || farms.currentIndex() < 0)
        return {};
    const db::Field* id = farms.fieldByName(QStringLiteral("FarmId"));
    // An unsaved row is keyed by its position, for example "new 3" at index 3. A stored row is
    // keyed by its id text.
    return id->isNull() ? QStringLiteral("new %1").arg(farms.currentIndex()) : id->asString();
}

void FarmsTab::followCurrentFarm()
{
    const QString key = currentFarmKey();
    if (key == m_detailsRow)
        return;
    m_detailsRow = key;
    m_detailsEdited = false;
    // Stored ids are numbers, so only unsaved keys begin with 'n'. A farm with no entry in
    // `m_details` gets an empty `FarmDetails`, which leaves both boxes blank.
    const bool stored = !key.isEmpty() && !key.startsWith(u'n');
    const data::FarmDetails shown = stored ? m_details.value(key.toInt()) : data::FarmDetails{};
    EditFarmAddress->setText(shown.propertyAddress);
    EditFarmOccupier->setText(shown.occupier);
    EditFarmAddress->parentWidget()->setEnabled(!key.isEmpty());
}

void FarmsTab::detailsEdited()
{
    db::Dataset& farms = *data::MainDataModule->ADODataSetFarm;
    if (!farms.isActive() || farms.isEmpty())
        return;
    // Any throw from `edit()` is handled by `runGuarded`.
    ui::runGuarded([this, &farms] {
        if (!farms.isEditing())
            farms.edit();
        // The row counts as changed, so that moving off it stores the details too.
        db::Field* comment = farms.fieldByName(QStringLiteral("FarmComment"));
        comment->setValue(comment->value());
        m_detailsEdited = true;
    });
}

void FarmsTab::BtnFAppendClick()
{
    appendAndFocus(*data::MainDataModule->ADODataSetFarm,
                   selection().id(Level::Business).has_value(), SelectABusiness);
}

void FarmsTab::BtnFSubmitClick()
{
    postRow(*data::MainDataModule->ADODataSetFarm,
            QStringLiteral("Please enter farm information before pressing this button."));
}

void FarmsTab::DBGridFarmKeyDown(int& key, Qt::KeyboardModifiers)
{
    gridKeyDown(key, *data::MainDataModule->ADODataSetFarm);
}

void FarmsTab::ADODataSetFarmBeforePost(db::Dataset& dataset)
{
    dataset.fieldByName(QStringLiteral("BusId"))
        ->setAsInteger(parentId(selection(), Level::Business, SelectABusiness));
    // `m_pending` is cleared on every post. It is set only when the details were edited and passed
    // the check.
    m_pending.reset();
    if (m_detailsEdited) {
        const data::FarmDetails typed{EditFarmAddress->text().trimmed(),
                                      EditFarmOccupier->text().trimmed()};
        // An invalid address or occupier shows the problem and throws `db::Abort`, so neither the
        // farm row nor its details are stored.
        if (const QString problem = data::farmDetailsProblem(typed); !problem.isEmpty()) {
            ui::Dialogs::current().message(problem);
            throw db::Abort();
        }
        m_pending = typed;
    }
    // The farm and its details are stored together or not at all.
    dataset.setWritesInTransaction(m_pending.has_value());
    // This marks that a post is under way. The `stateChanged` handler then does not treat leaving
    // edit state during the post as a cancel.
    m_posting = true;
}

void FarmsTab::ADODataSetFarmAfterPost(db::Dataset& dataset)
{
    if (m_pending) {
        // The farm id is read after the post, so a new farm's id is available here.
        const int farmId = dataset.fieldByName(QStringLiteral("FarmId"))->asInteger();
        data::storeFarmDetails(*data::MainDataModule, farmId, *m_pending);
        // Empty details remove the farm from the cache, and others replace its entry. The current
        // key is then recorded so the next row event does not reload the boxes.
        if (m_pending->isEmpty())
            m_details.remove(farmId);
        else
            m_details.insert(farmId, *m_pending);
        m_pending.reset();
        m_detailsEdited = false;
        m_detailsRow = currentFarmKey();
    }
    m_posting = false;
    // The selection bar's farm list is refilled after every post.
    refillList(Level::Farm);
}

void FarmsTab::ADODataSetFarmAfterDelete(db::Dataset&)
{
    refillList(Level::Farm);
}

void FarmsTab::BtnFDelClick()
{
    // Unlike the crop delete, this passes the farm level and a prompt to pick a farm from the
    // drop-down.
    const std::optional<Chosen> chosen = rowToDelete(
        Level::Farm, QStringLiteral("Please first select a farm from the drop down box"),
        *data::MainDataModule->ADODataSetFarm, QStringLiteral("FarmId"),
        QStringLiteral("Last chance! Pressing YES will DELETE ALL your farms data!"));
    if (!chosen)
        return;
    const int id = chosen->id;

    namespace sql = data::setup;
    // The cascade runs from the bottom up: lines and diaries on the farm, then its crops, then its
    // fields, then the farm row itself.
    Cascade steps =
        linesAndDiaries([id](const QString& table) { return sql::deleteOnFarm(table, id); });
    steps << cropsStep(sql::deleteOnFarm(QStringLiteral("Crop"), id))
          << fieldsStep(sql::deleteFieldsOfFarm(id)) << farmsStep(sql::deleteFarm(id));
    runCascade(steps, Level::Farm, chosen->name);
}

} // namespace fb::setup
