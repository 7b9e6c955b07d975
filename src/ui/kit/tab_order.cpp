/*
 * Works out the keyboard's path through a screen from where the controls are, not from the order
 * they were created in. tabStops() gathers the focusable widgets of each region with their
 * rectangles and has inReadingOrder() sort them; moveFocusAlong() then steps through such a list.
 * The list holds plain pointers, so it has to be used while its widgets still exist.
 */
#include "kit/tab_order.h"

#include <QApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace mirava {

namespace {

// Click-only focus policies fail the mask test. A widget with a focus proxy is left out because it
// hands its focus on, and the proxy is judged by itself.
bool isStop(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy() &&
           widget.isVisible() && widget.isEnabled() && !widget.size().isEmpty();
}

struct Placed {
    QWidget* widget;
    QRect rect; // in the region's coordinates
};

// Row by row from the top, left to right within a row. A control whose top
// lies above the middle of the row's first control belongs to that row.
QList<QWidget*> inReadingOrder(QList<Placed> placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });
    QList<QWidget*> ordered;
    for (qsizetype start = 0; start < placed.size();) {
        // With a first control at top 0 and height 40 the middle is 19: a top of 10 joins the row,
        // a top of 30 starts the next.
        const int rowMiddle = placed[start].rect.center().y();
        qsizetype end = start + 1;
        while (end < placed.size() && placed[end].rect.top() < rowMiddle)
            ++end;
        std::stable_sort(
            placed.begin() + start, placed.begin() + end,
            [](const Placed& a, const Placed& b) { return a.rect.left() < b.rect.left(); });
        for (qsizetype i = start; i < end; ++i)
            ordered.append(placed[i].widget);
        start = end;
    }
    return ordered;
}

} // namespace

QList<QWidget*> tabStops(const QList<QWidget*>& regions) {
    QList<QWidget*> stops;
    for (QWidget* region : regions) {
        if (!region || !region->isVisible())
            continue;
        QList<Placed> placed;
        if (isStop(*region))
            placed.append({region, QRect(QPoint(0, 0), region->size())});
        const QList<QWidget*> children = region->findChildren<QWidget*>();
        for (QWidget* child : children) {
            // findChildren() also returns dialogs and popups parented inside the region; they are
            // windows of their own, and mapTo() needs the region as an ancestor in the same
            // window.
            if (child->window() == region->window() && isStop(*child))
                placed.append({child, QRect(child->mapTo(region, QPoint(0, 0)), child->size())});
        }
        stops += inReadingOrder(std::move(placed));
    }
    return stops;
}

bool moveFocusAlong(const QList<QWidget*>& stops, bool forward) {
    if (stops.isEmpty())
        return false;
    const qsizetype count = stops.size();
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    qsizetype to = 0;
    if (at < 0)
        to = forward ? 0 : count - 1;
    else
        to = (at + (forward ? 1 : count - 1)) % count;
    stops[to]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace mirava
