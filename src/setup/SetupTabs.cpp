// The Setup tab's four pages (businesses, farms, fields, crops): their layout, the binding of
// their grids and dataset rules, and what the four level deletes share.

#include "data/MainDataModule.h"
#include "data/SqlText.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/IdComboBox.h"
#include "setup/SetupParts.h"
#include "shell/Artwork.h"
#include "shell/MainForm2.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fb::shell {

namespace {

/** The main window's members that one page's builder fills in. */
struct PageMembers
{
    // Each field is a reference to one of the window's own pointer members, so the assignments in
    // buildPage fill the window itself rather than a copy.
    QLabel*& heading;
    QPushButton*& append;
    QPushButton*& submit;
    QPushButton*& del;
    ui::DbGrid*& grid;
};

/** One grid column; a column without a title is hidden. */
struct ColumnDef
{
    // field is the dataset field the column shows; title and width apply only when title is set,
    // otherwise the column is added hidden.
    const char* field;
    const char* title = nullptr;
    int width = 0;
};

/** Names and captions of one page; the Enter and Delete buttons are Btn<prefix>Submit, -Del. */
struct PageText
{
    const char* headingName;
    const char* heading;
    const char* appendName;
    const char* appendCaption;
    // A one-letter prefix such as "B" gives the buttons BtnBSubmit and BtnBDel; the append
    // button's name comes from appendName instead.
    const char* prefix;
    const char* gridName;
};

QPushButton* makeButton(QWidget* parent, const QString& name, const char* caption)
{
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(name);
    button->setMinimumWidth(90);
    // With auto-default off, a focused button does not become the default push button, so it does
    // not claim the Enter key as one.
    button->setAutoDefault(false);
    return button;
}

// Lays out one Setup page: a 61-pixel top strip with the green heading, a stretch and the three
// buttons, then a body row with the grid and a fixed picture frame. Each created widget is written
// back through the PageMembers references into the window's own fields.
void buildPage(QWidget* page, const PageText& text, PageMembers out,
               std::initializer_list<ColumnDef> columns)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    auto* strip = new QWidget(page);
    // The strip and the picture frame take their names from the page: a page named X gets XTop and
    // XPicture.
    strip->setObjectName(page->objectName() + QStringLiteral("Top"));
    strip->setFixedHeight(61);
    auto* top = new QHBoxLayout(strip);
    top->setContentsMargins(0, 0, 0, 0);
    out.heading = new QLabel(QLatin1String(text.heading), strip);
    out.heading->setObjectName(QLatin1String(text.headingName));
    QFont big(QStringLiteral("Verdana"));
    big.setPixelSize(21);
    big.setBold(true);
    out.heading->setFont(big);
    QPalette green = out.heading->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    out.heading->setPalette(green);
    top->addWidget(out.heading);
    top->addStretch(1);
    // For the businesses page this is "BtnB", so the Enter and Delete buttons become BtnBSubmit
    // and BtnBDel.
    const QString prefix = QStringLiteral("Btn") + QLatin1String(text.prefix);
    out.append = makeButton(strip, QLatin1String(text.appendName), text.appendCaption);
    out.submit = makeButton(strip, prefix + QStringLiteral("Submit"), "Enter");
    out.del = makeButton(strip, prefix + QStringLiteral("Del"), "Delete");
    top->addWidget(out.append);
    top->addWidget(out.submit);
    top->addWidget(out.del);
    layout->addWidget(strip);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    out.grid = new ui::DbGrid(page);
    out.grid->setObjectName(QLatin1String(text.gridName));
    // Untitled columns are still added, then hidden, so the grid keeps those id fields without
    // showing them.
    for (const ColumnDef& column : columns) {
        if (column.title)
            out.grid->addColumn(QLatin1String(column.field), QLatin1String(column.title),
                                column.width);
        else
            out.grid->addColumn(QLatin1String(column.field))->setVisible(false);
    }
    // The grid takes all the spare width (stretch 1); the frame beside it stays 235 pixels wide.
    body->addWidget(out.grid, 1);
    auto* frame = new QLabel(page);
    frame->setObjectName(page->objectName() + QStringLiteral("Picture"));
    frame->setFixedWidth(235);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setAlignment(Qt::AlignCenter);
    // The 160-pixel picture sits centred inside the 235-pixel frame.
    frame->setPixmap(productPicture(160));
    body->addWidget(frame);
    layout->addLayout(body, 1);

    // Tab moves across the strip left to right, append, Enter, Delete, and then into the grid.
    QWidget::setTabOrder(out.append, out.submit);
    QWidget::setTabOrder(out.submit, out.del);
    QWidget::setTabOrder(out.del, out.grid);
}

} // namespace

// Builds the four pages in order, then connects each page's three buttons and its grid's key
// handler to the matching TMainForm2 member.
void TMainForm2::buildSetupTabs()
{
    buildPage(TabBus, {"Label33", "Businesses", "BtnBAppend", "New Name", "B", "DBGridBus"},
              {Label33, BtnBAppend, BtnBSubmit, BtnBDel, DBGridBus},
              {{"BusId"}, {"BusName", "Name", 201}, {"BusComment", "Comment", 260}});
    buildPage(TabFarm, {"Label34", "Farms and Blocks", "BtnFAppend", "New Farm", "F", "DBGridFarm"},
              {Label34, BtnFAppend, BtnFSubmit, BtnFDel, DBGridFarm},
              {{"FarmId"}, {"FarmName", "Name", 201}, {"FarmComment", "Comment", 260}});
    // The fields page also carries FarmId, and the crops page YearId and PaddockId, as hidden
    // columns.
    buildPage(TabPaddock, {"Label35", "Fields", "BtnPAppend", "New Field", "P", "DBGridPad"},
              {Label35, BtnPAppend, BtnPSubmit, BtnPDel, DBGridPad},
              {{"PaddockId"},
               {"PaddockName", "Name", 343},
               {"PaddockSize", "Size (Ha)", 118},
               {"FarmId"}});
    buildPage(TabCrop, {"Label36", "Crops", "BtnCAppend", "New Crop", "C", "DBGridCrop"},
              {Label36, BtnCAppend, BtnCSubmit, BtnCDel, DBGridCrop},
              {{"CropId"},
               {"CropName", "Crop Name", 343},
               {"CropSize", "Crop Size (Ha)", 118},
               {"YearId"},
               {"PaddockId"}});

    // Takes a member-function pointer, so that all twelve button connections share one wrapper
    // that calls the handler inside guarded.
    const auto click = [this](QPushButton* button, void (TMainForm2::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    click(BtnBAppend, &TMainForm2::BtnBAppendClick);
    click(BtnBSubmit, &TMainForm2::BtnBSubmitClick);
    click(BtnBDel, &TMainForm2::BtnBDelClick);
    click(BtnFAppend, &TMainForm2::BtnFAppendClick);
    click(BtnFSubmit, &TMainForm2::BtnFSubmitClick);
    click(BtnFDel, &TMainForm2::BtnFDelClick);
    click(BtnPAppend, &TMainForm2::BtnPAppendClick);
    click(BtnPSubmit, &TMainForm2::BtnPSubmitClick);
    click(BtnPDel, &TMainForm2::BtnPDelClick);
    click(BtnCAppend, &TMainForm2::BtnCAppendClick);
    click(BtnCSubmit, &TMainForm2::BtnCSubmitClick);
    click(BtnCDel, &TMainForm2::BtnCDelClick);

    // The grid runs its key handler guarded itself.
    DBGridBus->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridBusKeyDown(key, shift);
    };
    DBGridFarm->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridFarmKeyDown(key, shift);
    };
    DBGridPad->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridPadKeyDown(key, shift);
    };
    DBGridCrop->keyDown = [this](int& key, Qt::KeyboardModifiers shift) {
        DBGridCropKeyDown(key, shift);
    };
}

// Installs the TMainForm2 rules as hooks on the four data-module datasets, then attaches the grids
// to their data sources. Only the business dataset gets a post-error rule, and only the crop
// dataset a new-record rule.
void TMainForm2::bindSetupData()
{
    data::TMainDataModule& dm = *data::MainDataModule;
    using Rule = void (TMainForm2::*)(db::Dataset&);
    // Turns a member-function pointer into a callable taking the dataset, with the window bound as
    // this.
    const auto rule = [this](Rule handler) {
        return [this, handler](db::Dataset& dataset) { (this->*handler)(dataset); };
    };
    dm.ADODataSetBus->beforePost = rule(&TMainForm2::ADODataSetBusBeforePost);
    dm.ADODataSetBus->afterPost = rule(&TMainForm2::ADODataSetBusAfterPost);
    dm.ADODataSetBus->afterDelete = rule(&TMainForm2::ADODataSetBusAfterDelete);
    dm.ADODataSetBus->onPostError = rule(&TMainForm2::ADODataSetBusPostError);
    dm.ADODataSetFarm->beforePost = rule(&TMainForm2::ADODataSetFarmBeforePost);
    dm.ADODataSetFarm->afterPost = rule(&TMainForm2::ADODataSetFarmAfterPost);
    dm.ADODataSetFarm->afterDelete = rule(&TMainForm2::ADODataSetFarmAfterDelete);
    dm.ADODataSetPad->beforePost = rule(&TMainForm2::ADODataSetPadBeforePost);
    dm.ADODataSetPad->afterPost = rule(&TMainForm2::ADODataSetPadAfterPost);
    dm.ADODataSetPad->afterDelete = rule(&TMainForm2::ADODataSetPadAfterDelete);
    dm.ADODataSetCrop->onNewRecord = rule(&TMainForm2::ADODataSetCropNewRecord);
    dm.ADODataSetCrop->beforePost = rule(&TMainForm2::ADODataSetCropBeforePost);
    dm.ADODataSetCrop->afterPost = rule(&TMainForm2::ADODataSetCropAfterPost);
    dm.ADODataSetCrop->afterDelete = rule(&TMainForm2::ADODataSetCropAfterDelete);
    DBGridBus->setDataSource(dm.DataSourceBus);
    DBGridFarm->setDataSource(dm.DataSourceFarm);
    DBGridPad->setDataSource(dm.DataSourcePad);
    DBGridCrop->setDataSource(dm.DataSourceCrop);
}

// Enter posts the row in Edit state; in Insert state it posts and then calls newRow. If post
// throws, newRow is not reached. Enter in Browse does nothing. Delete acts only in Browse, through
// deleteLevel.
void TMainForm2::setupGridKeyDown(int& key, db::Dataset& dataset, void (TMainForm2::*newRow)(),
                                  void (TMainForm2::*deleteLevel)())
{
    const db::Dataset::State state = dataset.state();
    // Both Enter keys, as the keyboard driver reports them alike.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (state == db::Dataset::State::Edit) {
            dataset.post();
        } else if (state == db::Dataset::State::Insert) {
            dataset.post();
            (this->*newRow)();
        }
    } else if (key == Qt::Key_Delete && state == db::Dataset::State::Browse) {
        // runSetupCascade raises the counter before it runs, so even a failed cascade counts: from
        // 3 it goes to 4 and the key is cleared. If the user declines a confirmation, the counter
        // stays at 3 and the key reaches the grid.
        const int before = m_setupCascades;
        (this->*deleteLevel)();
        // With Ctrl held the grid would next offer to delete its current row, which after a
        // level delete is some other row the user never chose.
        if (m_setupCascades != before)
            key = 0;
    }
}

// Pairs a delete statement with a follow-up that closes the crop dataset and resets the crop list
// to its placeholder. runSetupCascade runs the follow-up right after the statement, inside the
// same transaction.
setup::CascadeStep TMainForm2::cropsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetCrop->close();
                setup::emptyList(*CBSelectCrop, setup::Crop);
            }};
}

// Same as cropsStep, but for the field dataset and the paddock list.
setup::CascadeStep TMainForm2::fieldsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetPad->close();
                setup::emptyList(*CBSelectPaddock, setup::Field);
            }};
}

// Same as cropsStep, but for the farm dataset and the farm list.
setup::CascadeStep TMainForm2::farmsStep(const QString& statement)
{
    return {statement, [this] {
                data::MainDataModule->ADODataSetFarm->close();
                setup::emptyList(*CBSelectFarm, setup::Farm);
            }};
}

// Without an open connection it returns without touching the list. Otherwise it repopulates the
// list and silently sets its text to the placeholder.
void TMainForm2::refillSetupList(void (TMainForm2::*populate)(), ui::IdComboBox* list,
                                 const QString& placeholder)
{
    if (!setup::isConnected())
        return;
    (this->*populate)();
    list->setTextSilently(placeholder);
}

// Returns the current row's id as SQL text, or nullopt at the first check that fails: the list
// still shows its placeholder (checked only when a list is given), there are no rows, or the user
// declines either confirmation. Each case except declining shows a message.
std::optional<QString> TMainForm2::setupRowToDelete(ui::IdComboBox* list,
                                                    const QString& placeholder,
                                                    const QString& noSelection,
                                                    db::Dataset& dataset, const QString& idField,
                                                    const QString& lastChance)
{
    if (list && list->currentText() == placeholder) {
        ui::Dialogs::current().message(noSelection);
        return std::nullopt;
    }
    if (!setup::hasRowsToDelete(dataset))
        return std::nullopt;
    // The id is read before the confirmation dialogs are shown.
    const QString id = data::sql::id(dataset.fieldByName(idField)->asInteger());
    if (!confirmSetupDelete(lastChance))
        return std::nullopt;
    return id;
}

// Asks twice; the second question, lastChance, is shown only if the first is accepted.
bool TMainForm2::confirmSetupDelete(const QString& lastChance)
{
    ui::Dialogs& dialogs = ui::Dialogs::current();
    return dialogs.confirm(QStringLiteral("Are you sure you want to delete this record?")) &&
           dialogs.confirm(lastChance);
}

// Runs each step's statement and then its follow-up inside one transaction. On success it shows
// the tab, refills the list and returns true. On any std::exception it shows the error, reloads
// the lists and returns false.
bool TMainForm2::runSetupCascade(const setup::Cascade& steps, void (TMainForm2::*showTab)(),
                                 void (TMainForm2::*refill)())
{
    data::TMainDataModule& dm = *data::MainDataModule;
    // Saved in the order season, business, farm, paddock, crop; reloadAfterFailedCascade relies on
    // these indices.
    const QStringList savedTexts = {CBSelectSeason->currentText(), CBSelectBus->currentText(),
                                    CBSelectFarm->currentText(), CBSelectPaddock->currentText(),
                                    CBSelectCrop->currentText()};
    ++m_setupCascades;
    // A level goes with everything under it or not at all: a statement failing half-way must not
    // leave dependent rows half deleted under a level that stays.
    try {
        db::TransactionGuard transaction(*dm.FurrowbookConnection);
        for (const setup::CascadeStep& step : steps) {
            dm.Submit(step.statement);
            if (step.then)
                step.then();
        }
        transaction.commit();
    } catch (const std::exception& error) {
        ui::showError(error);
        // The reload also runs through guarded, because it queries the database again after a
        // failure.
        guarded([this, &savedTexts, showTab] { reloadAfterFailedCascade(savedTexts, showTab); });
        return false;
    }
    (this->*showTab)();
    (this->*refill)();
    return true;
}

void TMainForm2::reloadAfterFailedCascade(const QStringList& savedTexts,
                                          void (TMainForm2::*showTab)())
{
    // The follow-up steps may already have closed datasets and emptied lists; nothing was
    // deleted, so put the choices back and read them again from the database.
    ui::IdComboBox* lists[] = {CBSelectSeason, CBSelectBus, CBSelectFarm, CBSelectPaddock,
                               CBSelectCrop};
    // Starting at 1 skips the season list at index 0; no step shown here empties it, and it is not
    // repopulated below.
    for (int i = 1; i < 5; ++i)
        lists[i]->setTextSilently(savedTexts[i]);
    // Levels are reloaded top-down: each list reselects its restored text before the level below
    // it is populated.
    PopulateBusinesses();
    CBSelectBus->selectByText();
    PopulateFarms();
    CBSelectFarm->selectByText();
    PopulatePaddocks();
    CBSelectPaddock->selectByText();
    PopulateCrops();
    CBSelectCrop->selectByText();
    (this->*showTab)();
}

} // namespace fb::shell

namespace fb::setup {

// Both tests must pass: typed text that matches no item fails even when it differs from the
// placeholder.
bool isChosen(const ui::IdComboBox& list, const QString& placeholder)
{
    return list.currentText() != placeholder && list.hasSelectedItem();
}

// Throws a Usage-kind DatabaseError naming the current text when no item is selected, so the
// caller never receives a made-up id.
int chosenId(const ui::IdComboBox& list)
{
    const std::optional<int> id = list.selectedId();
    if (!id)
        throw db::DatabaseError(
            QStringLiteral("\"%1\" is not an item of the list.").arg(list.currentText()),
            db::DatabaseError::Kind::Usage);
    return *id;
}

// When nothing is chosen, it shows the refusal and then throws db::Abort to end the calling
// handler; otherwise it returns the chosen item's id.
int parentId(const ui::IdComboBox& list, const QString& placeholder, const QString& refusal)
{
    if (!isChosen(list, placeholder)) {
        ui::Dialogs::current().message(refusal);
        throw db::Abort();
    }
    return chosenId(list);
}

// Reports whether the data module's connection is open.
bool isConnected()
{
    return data::MainDataModule->FurrowbookConnection->isOpen();
}

// Clears the items first, then silently sets the text to the placeholder, so the list shows the
// placeholder with nothing behind it.
void emptyList(ui::IdComboBox& list, const QString& placeholder)
{
    list.clearItems();
    list.setTextSilently(placeholder);
}

// allowed being false and an inactive dataset both lead to the same refusal message.
void appendRow(db::Dataset& dataset, bool allowed, const QString& refusal)
{
    // A closed dataset was never loaded for the selection: a new row would belong nowhere.
    if (allowed && dataset.isActive())
        dataset.append();
    else
        ui::Dialogs::current().message(refusal);
}

// Shows "No data to delete." and returns false when the dataset is closed or empty.
bool hasRowsToDelete(const db::Dataset& dataset)
{
    if (dataset.isActive() && !dataset.isEmpty())
        return true;
    ui::Dialogs::current().message(QStringLiteral("No data to delete."));
    return false;
}

// Posts only a row that is being edited or inserted; otherwise it shows the refusal and posts
// nothing.
void postRow(db::Dataset& dataset, const QString& refusal)
{
    if (dataset.isEditing())
        dataset.post();
    else
        ui::Dialogs::current().message(refusal);
}

// Builds four steps in a fixed order (Expenses, Revenue, Fertilizer, Spray), each taking its
// statement from statementFor with the table name and then closing the matching dataset.
Cascade linesAndDiaries(const std::function<QString(const QString& table)>& statementFor)
{
    data::TMainDataModule& dm = *data::MainDataModule;
    return {
        {statementFor(QStringLiteral("Expenses")), [&dm] { dm.ADODataSetCDExp->close(); }},
        {statementFor(QStringLiteral("Revenue")), [&dm] { dm.ADODataSetRev->close(); }},
        {statementFor(QStringLiteral("Fertilizer")), [&dm] { dm.ADODataSetFert->close(); }},
        {statementFor(QStringLiteral("Spray")), [&dm] { dm.ADODataSetSpray->close(); }},
    };
}

} // namespace fb::setup
