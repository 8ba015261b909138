#pragma once

#include "reporting/LaunchContext.h"
#include "selection/SelectionControls.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace fb::selection {

/**
 * The context every tab works in: the season, business, farm, field and crop chosen in the
 * selection bar's five cascading lists. It builds the bar, fills the lists, runs their change
 * handlers and the reset that follows a change, and tells the tabs about it.
 *
 * A list counts as chosen when it shows neither its placeholder nor a text that matches none of
 * its items: only then does it give an id.
 */
class Selection : public QObject
{
    Q_OBJECT

public:
    /** The five lists, season first, named as the report launches name them. */
    using Level = reporting::Level;

    /** Builds the bar's panel and lists into ui, the panel a child of parent. */
    Selection(SelectionControls& ui, QWidget* parent);
    ~Selection() override;

    static QString placeholder(Level level);
    /** The list's text is exactly its placeholder ("nothing chosen"). */
    bool showsPlaceholder(Level level) const;
    /** The chosen record's id; none for the placeholder or a text matching no item. */
    std::optional<int> id(Level level) const;
    QString text(Level level) const;
    /** The five texts, season first. */
    QStringList texts() const;

    /** The chosen crop's area, as the crop-area labels show it; none while none is shown. */
    std::optional<double> cropArea() const { return m_cropArea; }
    QString cropAreaText() const { return m_cropAreaText; }

    // The fillers: each clears its list and adds one item per row of its dataset.
    void PopulateSeasons();
    void PopulateBusinesses();
    void PopulateFarms();
    void PopulatePaddocks();
    void PopulateCrops();

    void CBSelectSeasonChange();
    void CBSelectBusChange();
    void CBSelectFarmChange();
    void CBSelectPaddockChange();
    void CBSelectCropChange();
    void ResetCropSelection();
    /** Shows the selected crop's area, then " HA", on the crop-area labels. */
    void ShowCropArea();

    /** A level's filler. */
    void populate(Level level);
    /** A level's filler, then its placeholder shown (after a setup page changed the level). */
    void refill(Level level);
    /** Clears a level's items and shows its placeholder. */
    void empty(Level level);
    void showPlaceholder(Level level);
    /**
     * Puts back the texts of the business, farm, field and crop lists and fills them again
     * from the database, each choosing its text's item.
     */
    void reload(const QStringList& savedTexts);

    /** Crops the last successful PopulateCrops found; -1 after a business or farm change. */
    int CropCount = 0;

    /** Run after a change: reloads the visible tab (the frame's RefreshActiveTab). */
    std::function<void()> refreshActiveTab;
    /** Run when the season changes while no business is chosen: the Businesses page's show. */
    std::function<void()> showBusinesses;

Q_SIGNALS:
    /** A change of season, business, farm or field: close what depended on the old context. */
    void resetStarted();
    /** The reset has reloaded the visible tab; what it clears last goes now. */
    void resetFinished();
    /** The crop-area labels' text: the crop's area and " HA", or "Select a Crop". */
    void cropAreaChanged(const QString& text);

private:
    ui::IdComboBox* list(Level level) const;
    void build(QWidget* parent);
    void wire();
    void setCropArea(std::optional<double> area);

    SelectionControls& ui;
    std::optional<double> m_cropArea;
    QString m_cropAreaText;
};

} // namespace fb::selection
