#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QWidget>

namespace mirava {

struct NavigationDestination {
    QIcon icon;
    QIcon selectedIcon; // null: `icon` is shown when selected too
    QString label;
};

// One destination of the navigation bar: a pill indicator behind the icon
// when selected, the label under it or, where the bar has no room for the
// labels, the icon alone with the label as its tool tip. The label is always
// the accessible name. Enter and Space choose it; keyboard focus shows as a
// ring around the indicator. Screen readers see a page tab, selected while
// chosen, whose action chooses it as a click does.
class NavigationButton : public QAbstractButton {
    Q_OBJECT
public:
    NavigationButton(NavigationDestination destination, QWidget* parent = nullptr);

    void setDestination(NavigationDestination destination);
    QString label() const { return m_destination.label; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    void setLabelShown(bool shown);
    bool isLabelShown() const { return m_labelShown; }
    // Where the pill indicator is drawn: 64 × 32 in a wide enough button,
    // narrower in a narrow one so that it always keeps clear of the edges.
    QRectF pillRect() const;
    // Whether the label fits the button's width at the bar's one label size.
    bool labelFits() const;
    QSize sizeHint() const override;

signals:
    void neighbourRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    NavigationDestination m_destination;
    bool m_labelShown = true;
};

// The bottom navigation bar: 80 high across the window, one button per
// destination sharing the width equally within a centred row no wider than a
// page's column. Every label is drawn at one size (12); when any label is
// wider than its button, no button shows its label, so the bar never mixes
// labelled and bare icons nor cuts a name. It is one stop for Tab: the
// selected destination; inside the bar the arrow keys move the focus between
// destinations, and focus that leaves the bar comes back to the selected one.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 80;
    static constexpr int sidePadding = 8;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setDestinations(const QList<NavigationDestination>& destinations);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    int count() const { return int(m_buttons.size()); }
    NavigationButton* button(int index) const { return m_buttons.value(index); }
    bool labelsShown() const { return m_labelsShown; }

signals:
    // The user chose destination `index` (also when it was already selected).
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveFocus(NavigationButton* from, int step);
    // Only `stop` takes focus by Tab; the others by click or arrow key.
    void makeTabStop(NavigationButton* stop);
    // Centres the row of buttons and decides whether the labels are shown.
    void arrange();

    QList<NavigationButton*> m_buttons;
    int m_current = -1;
    bool m_labelsShown = true;
};

} // namespace mirava
