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
// when selected, the label under it. Enter and Space choose it.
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
    NavigationDestination m_destination;
};

// The bottom navigation bar: 80 high, one button per destination sharing the
// width equally. Arrow keys move the focus between destinations.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 80;

    explicit NavigationBar(QWidget* parent = nullptr);

    void setDestinations(const QList<NavigationDestination>& destinations);
    void setCurrentIndex(int index);
    int currentIndex() const { return m_current; }
    int count() const { return int(m_buttons.size()); }
    NavigationButton* button(int index) const { return m_buttons.value(index); }

signals:
    // The user chose destination `index` (also when it was already selected).
    void destinationSelected(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveFocus(NavigationButton* from, int step);

    QHBoxLayout* m_layout;
    QList<NavigationButton*> m_buttons;
    int m_current = -1;
};

} // namespace mirava
