#include "kit/navigation_bar.h"

#include "kit/focus_ring.h"
#include "kit/page.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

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
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(theme::manropeFont(labelPixelSize, QFont::Medium));
    focus_ring::markPaintedByControl(*this);
    setDestination(std::move(destination));
}

void NavigationButton::setDestination(NavigationDestination destination) {
    destination_ = std::move(destination);
    setText(destination_.label);
    setAccessibleName(destination_.label);
    setToolTip(labelShown_ ? QString() : destination_.label);
    update();
}

void NavigationButton::setLabelShown(bool shown) {
    labelShown_ = shown;
    setToolTip(shown ? QString() : destination_.label);
    update();
}

QRectF NavigationButton::pillRect() const {
    const qreal w = qMax(qreal(iconSide), qMin(qreal(pillWidth), width() - 2.0 * pillClearance));
    const qreal top = labelShown_ ? pillTop : (height() - pillHeight) / 2.0;
    return {(width() - w) / 2.0, top, w, pillHeight};
}

void NavigationButton::setSelected(bool selected) {
    setChecked(selected);
}

QSize NavigationButton::sizeHint() const {
    return {pillWidth + 8, NavigationBar::barHeight};
}

void NavigationButton::keyPressEvent(QKeyEvent* event) {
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
    const QIcon& icon = isChecked() && !destination_.selectedIcon.isNull()
                            ? destination_.selectedIcon
                            : destination_.icon;
    const QRect iconRect(int(pill.center().x()) - iconSide / 2,
                         int(pill.center().y()) - iconSide / 2, iconSide, iconSide);
    icon.paint(&p, iconRect);
    if (!labelShown_)
        return;
    p.setPen(theme::color(isChecked() ? s.onSurface : s.onSurfaceVariant));
    const QRect labelRect(0, int(pill.bottom()) + labelGap, width(), fontMetrics().height());
    p.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, destination_.label);
}

bool NavigationButton::labelFits() const {
    return fontMetrics().horizontalAdvance(destination_.label) <= width() - 2 * labelClearance;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setFixedHeight(barHeight);
}

void NavigationBar::setDestinations(const QList<NavigationDestination>& destinations) {
    // Buttons are reused in place so that a redraw keeps the keyboard focus.
    while (buttons_.size() > destinations.size())
        delete buttons_.takeLast();
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setDestination(destinations[i]);
    for (qsizetype i = buttons_.size(); i < destinations.size(); ++i) {
        auto* button = new NavigationButton(destinations[i], this);
        const int index = int(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            setCurrentIndex(index);
            emit destinationSelected(index);
        });
        connect(button, &NavigationButton::neighbourRequested, this,
                [this, button](int step) { moveFocus(button, step); });
        button->show();
        buttons_.append(button);
    }
    arrange();
    const int keep = current_;
    current_ = -1;
    setCurrentIndex(qBound(0, keep, int(buttons_.size()) - 1));
}

void NavigationBar::setCurrentIndex(int index) {
    if (index < 0 || index >= buttons_.size())
        return;
    current_ = index;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setSelected(i == index);
    const bool focusInside = std::any_of(buttons_.begin(), buttons_.end(),
                                         [](const NavigationButton* b) { return b->hasFocus(); });
    if (!focusInside)
        makeTabStop(buttons_[index]);
}

void NavigationBar::makeTabStop(NavigationButton* stop) {
    for (NavigationButton* button : buttons_)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void NavigationBar::moveFocus(NavigationButton* from, int step) {
    const int at = int(buttons_.indexOf(from));
    const int to = at + step;
    if (at < 0 || to < 0 || to >= buttons_.size())
        return;
    makeTabStop(buttons_[to]);
    buttons_[to]->setFocus(Qt::TabFocusReason);
}

void NavigationBar::resizeEvent(QResizeEvent*) {
    arrange();
}

void NavigationBar::arrange() {
    const int row = qMax(0, qMin(width() - 2 * sidePadding, Page::maxColumnWidth));
    const int left = (width() - row) / 2;
    const int count = int(buttons_.size());
    bool labelsFit = true;
    for (int i = 0; i < count; ++i) {
        const int start = left + row * i / count;
        const int end = left + row * (i + 1) / count;
        buttons_[i]->setGeometry(start, 0, end - start, barHeight);
        labelsFit = labelsFit && buttons_[i]->labelFits();
    }
    labelsShown_ = labelsFit;
    for (NavigationButton* button : std::as_const(buttons_))
        button->setLabelShown(labelsFit);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::color(theme::scheme().surfaceContainer));
}

} // namespace mirava
