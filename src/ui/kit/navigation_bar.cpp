/*
 * Draws and runs a row of tab-like buttons of which one is selected. The bar owns the buttons and
 * the selected index; a button reports clicks and arrow keys by signal, and the bar answers by
 * setting the selection or moving the focus. arrange() sets the geometry first, then asks the
 * buttons whether their labels fit and gives them one common answer. Selection and Tab stop are
 * kept apart: the arrows move the stop alone, and the event filter returns it to the selected
 * button when focus leaves.
 */
#include "kit/navigation_bar.h"

#include "accessibility/accessible_marks.h"
#include "kit/focus_ring.h"
#include "kit/page.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace mirava {

namespace {

constexpr int pillWidth = 64;
constexpr int pillHeight = 32;
constexpr int pillTop = 12;
// Space kept between a narrowed pill and the button's edges.
constexpr int pillClearance = 4;
constexpr int iconSide = 24;
constexpr int labelGap = 4;
constexpr int labelPixelSize = 12;
// Space kept between a label and the button's edges.
constexpr int labelClearance = 2;

} // namespace

NavigationButton::NavigationButton(NavigationDestination destination, QWidget* parent)
    : QAbstractButton(parent) {
    // The check state stores the selection. A click alone does not toggle it, because
    // nextCheckState() is empty; it changes through setSelected().
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(theme::manropeFont(labelPixelSize, QFont::Medium));
    focus_ring::markPaintedByControl(*this);
    accessibility::setRole(*this, QAccessible::PageTab);
    setDestination(std::move(destination));
}

void NavigationButton::setDestination(NavigationDestination destination) {
    m_destination = std::move(destination);
    setText(m_destination.label);
    accessibility::setName(*this, m_destination.label);
    setToolTip(m_labelShown ? QString() : m_destination.label);
    update();
}

void NavigationButton::setLabelShown(bool shown) {
    m_labelShown = shown;
    setToolTip(shown ? QString() : m_destination.label);
    update();
}

QRectF NavigationButton::pillRect() const {
    // Takes 64 or the width less 4 on both sides, whichever is smaller, but at least the icon's
    // 24. A button 80 wide gets 64, one 60 wide gets 52, and one 28 wide gets 24 rather than 20.
    const qreal w = qMax(qreal(iconSide), qMin(qreal(pillWidth), width() - 2.0 * pillClearance));
    // Without a label the pill is centred: in a button 80 high its top moves from 12 to (80 - 32)
    // / 2 = 24.
    const qreal top = m_labelShown ? pillTop : (height() - pillHeight) / 2.0;
    return {(width() - w) / 2.0, top, w, pillHeight};
}

void NavigationButton::setSelected(bool selected) {
    // setCurrentIndex() calls this on the whole row, so the early return keeps buttons that did
    // not change from sending accessibility events.
    if (isChecked() == selected)
        return;
    setChecked(selected);
    // Screen readers follow a tab's selection (AT-SPI's "selected" state,
    // UI Automation's selection events), not a check state.
    QAccessibleEvent event(this,
                           selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&event);
}

QSize NavigationButton::sizeHint() const {
    return {pillWidth + 8, NavigationBar::barHeight};
}

void NavigationButton::keyPressEvent(QKeyEvent* event) {
    // The arrows are handled here and not passed on, since QAbstractButton has its own arrow-key
    // focus movement, which would bypass the bar's Tab stop.
    switch (event->key()) {
    case Qt::Key_Left:
        emit neighbourRequested(layoutDirection() == Qt::RightToLeft ? 1 : -1);
        return;
    case Qt::Key_Right:
        emit neighbourRequested(layoutDirection() == Qt::RightToLeft ? -1 : 1);
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void NavigationButton::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = pillRect();
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(s.secondaryContainer));
        p.drawRoundedRect(pill, pillHeight / 2.0, pillHeight / 2.0);
    }
    if (focus_ring::shows(*this))
        focus_ring::paint(p, pill, pillHeight / 2.0);
    const QIcon& icon = isChecked() && !m_destination.selectedIcon.isNull()
                            ? m_destination.selectedIcon
                            : m_destination.icon;
    // In a labelled button 80 × 80 the pill spans 8 to 72 across and 12 to 44 down, so the icon
    // starts at (28, 16) and the label's top is 44 + 4 = 48.
    const QRect iconRect(int(pill.center().x()) - iconSide / 2,
                         int(pill.center().y()) - iconSide / 2, iconSide, iconSide);
    icon.paint(&p, iconRect);
    if (!m_labelShown)
        return;
    p.setPen(theme::color(isChecked() ? s.onSurface : s.onSurfaceVariant));
    const QRect labelRect(0, int(pill.bottom()) + labelGap, width(), fontMetrics().height());
    p.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, m_destination.label);
}

bool NavigationButton::labelFits() const {
    // Depends on the current width, so the answer holds only after the button has its geometry. A
    // button 72 wide leaves 68 for the text.
    return fontMetrics().horizontalAdvance(m_destination.label) <= width() - 2 * labelClearance;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
    accessibility::setRole(*this, QAccessible::PageTabList);
}

void NavigationBar::setDestinations(const QList<NavigationDestination>& destinations) {
    // Buttons are reused in place so that a redraw keeps the keyboard focus.
    while (m_buttons.size() > destinations.size())
        delete m_buttons.takeLast();
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setDestination(destinations[i]);
    for (qsizetype i = m_buttons.size(); i < destinations.size(); ++i) {
        auto* button = new NavigationButton(destinations[i], this);
        // The captured index stays right for the button's whole life because buttons are removed
        // and added only at the end of the list.
        const int index = int(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            // The selection is updated before the signal, so a listener already reads the new
            // currentIndex().
            setCurrentIndex(index);
            emit destinationSelected(index);
        });
        connect(button, &NavigationButton::neighbourRequested, this,
                [this, button](int step) { moveFocus(button, step); });
        button->installEventFilter(this);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        button->show();
        m_buttons.append(button);
    }
    arrange();
    // The old selection is kept where it still exists and otherwise moved to the nearest end:
    // index 4 in a list cut to 3 becomes 2, and the initial -1 becomes 0. destinationSelected is
    // not emitted, as the user chose nothing.
    const int keep = m_current;
    m_current = -1;
    setCurrentIndex(qBound(0, keep, int(m_buttons.size()) - 1));
}

void NavigationBar::setCurrentIndex(int index) {
    if (index < 0 || index >= m_buttons.size())
        return;
    m_current = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == index);
    // While a button of the bar has focus the Tab stop is left alone; eventFilter() moves it to
    // the selected button once focus goes elsewhere.
    const bool focusInside = std::any_of(m_buttons.begin(), m_buttons.end(),
                                         [](const NavigationButton* b) { return b->hasFocus(); });
    if (!focusInside)
        makeTabStop(m_buttons[index]);
}

void NavigationBar::makeTabStop(NavigationButton* stop) {
    for (NavigationButton* button : m_buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Movement stops at both ends and does not wrap: from the last of four buttons, step 1 gives 4 and
// is dropped. The selection is untouched.
void NavigationBar::moveFocus(NavigationButton* from, int step) {
    const int at = int(m_buttons.indexOf(from));
    const int to = at + step;
    if (at < 0 || to < 0 || to >= m_buttons.size())
        return;
    makeTabStop(m_buttons[to]);
    m_buttons[to]->setFocus(Qt::TabFocusReason);
}

// Focus that leaves the bar hands the Tab stop back to the selected
// destination: the arrows only looked at the others.
bool NavigationBar::eventFilter(QObject* watched, QEvent* event) {
    // setDestinations() can shorten the list while m_current still holds the old index, hence the
    // range check.
    if (event->type() == QEvent::FocusOut && m_current >= 0 && m_current < m_buttons.size()) {
        // Qt sets the new focus widget before it sends FocusOut, so a move between two buttons is
        // seen as staying inside. No focus widget at all counts as leaving.
        const QWidget* now = QApplication::focusWidget();
        if (!now || !m_buttons.contains(now))
            makeTabStop(m_buttons[m_current]);
    }
    return QWidget::eventFilter(watched, event);
}

void NavigationBar::resizeEvent(QResizeEvent*) {
    arrange();
}

void NavigationBar::arrange() {
    const int row = qMax(0, qMin(width() - 2 * sidePadding, Page::maxColumnWidth));
    const int left = (width() - row) / 2;
    const int count = int(m_buttons.size());
    bool labelsFit = true;
    for (int i = 0; i < count; ++i) {
        // Edges are computed from the whole row, not by adding up a rounded width, so neighbours
        // meet without gaps and the remainder is spread. A row of 100 with three buttons has edges
        // at 0, 33, 66 and 100.
        const int start = left + row * i / count;
        const int end = left + row * (i + 1) / count;
        m_buttons[i]->setGeometry(start, 0, end - start, barHeight);
        // Must follow setGeometry(), since labelFits() measures against the new width.
        labelsFit = labelsFit && m_buttons[i]->labelFits();
    }
    m_labelsShown = labelsFit;
    // A second pass is needed because the last button may still rule out the labels for the whole
    // row.
    for (NavigationButton* button : std::as_const(m_buttons))
        button->setLabelShown(labelsFit);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::color(theme::scheme().surfaceContainer));
}

} // namespace mirava
