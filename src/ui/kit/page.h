#pragma once

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <initializer_list>

namespace mirava {

class PageColumnLayout;

// One vertically scrolling column of child widgets with a margin on every
// side, at most `maxColumnWidth` wide and centred at the top. Focused by a
// click, it scrolls with the arrow keys, PageUp/PageDown, Home and End; Tab
// passes over it to its controls.
class Page : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int margin = 20;
    static constexpr int maxColumnWidth = 840;

    explicit Page(QWidget* parent = nullptr);
    explicit Page(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

    void addWidget(QWidget* child);
    // Vertical gap between two children (between the visible boxes of cards).
    void setSpacing(int spacing);

    // Runs `change` and lays the page out at once, keeping what the user last
    // acted on (the control inside the page that last had the focus) where it
    // was on screen; when that control is out of sight, gone or hidden, the
    // topmost child in sight stays in place instead. So content that grows or
    // shrinks above never moves what the user is looking at. The control is
    // held there through later layout until the user scrolls or moves the
    // focus to another control.
    void changeInPlace(const std::function<void()>& change);
    // Scrolls so that `child` (inside the page) starts at the top of the view,
    // as far as the page allows, and holds it there as changeInPlace does.
    void scrollToTop(QWidget* child);
    // Lets go of the control held in place, as if the user had scrolled.
    void release() { m_held = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* anchorInSight() const;
    void keepHeld();

    PageColumnLayout* m_column;
    QPointer<QWidget> m_actedOn;
    QPointer<QWidget> m_held;
    int m_heldAt = 0;
};

} // namespace mirava
