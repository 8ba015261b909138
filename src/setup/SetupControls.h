/*
 * Holds pointers to the Setup tab's widgets, all null until they are built. SetupTab fills the tab
 * and its tab widget, and each page's constructor fills its own page, heading, three buttons and
 * grid through SetupPage's Members references. Everything shares one instance by reference.
 */
#pragma once

class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace fb::ui {
class DbGrid;
}

namespace fb::setup {

/** The Setup tab's controls, under the names the rest of the client uses. */
struct SetupControls
{
    QWidget* TabSetup = nullptr;
    QTabWidget* PageControlSetup = nullptr;
    QWidget* TabBus = nullptr;
    QWidget* TabFarm = nullptr;
    QWidget* TabPaddock = nullptr;
    QWidget* TabCrop = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label36 = nullptr;
    QPushButton* BtnBAppend = nullptr;
    QPushButton* BtnBSubmit = nullptr;
    QPushButton* BtnBDel = nullptr;
    QPushButton* BtnFAppend = nullptr;
    QPushButton* BtnFSubmit = nullptr;
    QPushButton* BtnFDel = nullptr;
    QPushButton* BtnPAppend = nullptr;
    QPushButton* BtnPSubmit = nullptr;
    QPushButton* BtnPDel = nullptr;
    QPushButton* BtnCAppend = nullptr;
    QPushButton* BtnCSubmit = nullptr;
    QPushButton* BtnCDel = nullptr;
    // On bind, each page gives its grid the data module's source.
    ui::DbGrid* DBGridBus = nullptr;
    ui::DbGrid* DBGridFarm = nullptr;
    ui::DbGrid* DBGridPad = nullptr;
    ui::DbGrid* DBGridCrop = nullptr;
};

} // namespace fb::setup
