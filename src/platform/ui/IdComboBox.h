#pragma once

#include <QComboBox>

#include <optional>

namespace fb::ui {

/**
 * The editable drop-down list of the selection bar and the category boxes: items kept sorted by
 * text ignoring letter case, an integer id on every item, and a "selected item" that is either
 * one of the items (its text shown) or none (any text shown).
 *
 * The selected item is QComboBox's currentIndex, kept at -1 whenever the text is not an item's:
 * the box never selects an item by itself (no completer, no match on focus-out or Return).
 *
 * userChanged() is emitted only for the user's own actions: picking an item (from the popup,
 * with the arrow keys or the wheel) or typing, which deselects and keeps the typed text. Nothing
 * done from code emits it, nor any of QComboBox's own change signals.
 */
class IdComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole;

    explicit IdComboBox(QWidget* parent = nullptr);

    /** Inserts at the sorted position ignoring case; equal texts keep their insertion order. */
    void addItemWithId(const QString& text, int id);
    int itemId(int index) const;
    /** Off: items stay in the order they are added (lists that follow their query's order). */
    void setSorted(bool on) { m_sorted = on; }
    bool isSorted() const { return m_sorted; }

    /**
     * Pick-only: the text cannot be typed, only an item chosen (a click on the text opens the
     * list, as on the arrow). Texts set from code still show.
     */
    void setPickOnly(bool on);
    bool isPickOnly() const { return m_pickOnly; }

    std::optional<int> selectedId() const;
    bool hasSelectedItem() const;

    /** Removes every item; the text stays. */
    void clearItems();
    /** Shows text with no item selected, even when it names an item (selectByText finds it). */
    void setTextSilently(const QString& text);
    /** Selects the item at index, showing its text; an index out of range deselects. */
    void selectIndexSilently(int index);
    /**
     * Selects the first item whose text equals the current text ignoring case (the text becomes
     * the item's); with no such item the text stays and nothing is selected.
     */
    void selectByText();

    /** The list opens as wide as its widest item. */
    void showPopup() override;

Q_SIGNALS:
    void userChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(int index);
    void onTextEdited(const QString& text);
    /** Sets the current index and the text without emitting anything. */
    void apply(int index, const QString& text, bool keepCaret = false);

    bool m_sorted = true;
    bool m_pickOnly = false;
};

} // namespace fb::ui
