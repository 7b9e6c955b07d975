#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace mirava {

struct NavigationDestination {
    QIcon icon;
    QIcon selectedIcon; // null: `icon` is shown when selected too
    QString label;
};

// One destination of the navigation bar: a pill indicator behind the icon
// when selected, the label under it. Enter and Space choose it; keyboard
// focus shows as a ring around the indicator.
class NavigationButton : public QAbstractButton {
    Q_OBJECT
public:
    NavigationButton(NavigationDestination destination, QWidget* parent = nullptr);

    void setDestination(NavigationDestination destination);
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }
    QSize sizeHint() const override;

signals:
    void neighbourRequested(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override {}

private:
    NavigationDestination destination_;
};

// The bottom navigation bar: 80 high, one button per destination sharing the
// width equally. It is one stop for Tab: the selected destination, or the
// one the arrow keys last moved the focus to; the arrow keys move the focus
// between destinations.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 80;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setDestinations(const QList<NavigationDestination>& destinations);
    void setCurrentIndex(int index);
    int currentIndex() const { return current_; }
    int count() const { return int(buttons_.size()); }
    NavigationButton* button(int index) const { return buttons_.value(index); }

signals:
    // The user chose destination `index` (also when it was already selected).
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveFocus(NavigationButton* from, int step);
    // Only `stop` takes focus by Tab; the others by click or arrow key.
    void makeTabStop(NavigationButton* stop);

    QHBoxLayout* layout_;
    QList<NavigationButton*> buttons_;
    int current_ = -1;
};

} // namespace mirava
