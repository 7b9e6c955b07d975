#include "kit/navigation_bar.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace mirava {

namespace {

constexpr int pillWidth = 64;
constexpr int pillHeight = 32;
constexpr int pillTop = 12;
constexpr int iconSide = 24;
constexpr int labelGap = 4;
constexpr int minLabelPixelSize = 10;

} // namespace

NavigationButton::NavigationButton(NavigationDestination destination, QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(theme::manropeFont(12, QFont::Medium));
    setDestination(std::move(destination));
}

void NavigationButton::setDestination(NavigationDestination destination) {
    m_destination = std::move(destination);
    setText(m_destination.label);
    setAccessibleName(m_destination.label);
    update();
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
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void NavigationButton::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill((width() - pillWidth) / 2.0, pillTop, pillWidth, pillHeight);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(s.secondaryContainer));
        p.drawRoundedRect(pill, pillHeight / 2.0, pillHeight / 2.0);
    }
    if (hasFocus()) {
        p.setPen(QPen(theme::color(s.primary), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill.adjusted(-3, -3, 3, 3), pillHeight / 2.0 + 3, pillHeight / 2.0 + 3);
    }
    const QIcon& icon = isChecked() && !m_destination.selectedIcon.isNull()
                            ? m_destination.selectedIcon
                            : m_destination.icon;
    const QRect iconRect(int(pill.center().x()) - iconSide / 2,
                         int(pill.center().y()) - iconSide / 2, iconSide, iconSide);
    icon.paint(&p, iconRect);
    p.setPen(theme::color(isChecked() ? s.onSurface : s.onSurfaceVariant));
    // Seven destinations share a narrow window: a label that does not fit is
    // set a little smaller before it is elided.
    const int labelWidth = width() - 4;
    QFont labelFont = font();
    QFontMetrics metrics(labelFont);
    for (int px = labelFont.pixelSize() - 1;
         px >= minLabelPixelSize && metrics.horizontalAdvance(m_destination.label) > labelWidth;
         --px) {
        labelFont.setPixelSize(px);
        metrics = QFontMetrics(labelFont);
    }
    p.setFont(labelFont);
    const QRect labelRect(0, int(pill.bottom()) + labelGap, width(), metrics.height());
    p.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
               metrics.elidedText(m_destination.label, Qt::ElideRight, labelWidth));
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    setFixedHeight(barHeight);
    m_layout->setContentsMargins(8, 0, 8, 0);
    m_layout->setSpacing(8);
}

void NavigationBar::setDestinations(const QList<NavigationDestination>& destinations) {
    // Buttons are reused in place so that a redraw keeps the keyboard focus.
    while (m_buttons.size() > destinations.size())
        delete m_buttons.takeLast();
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setDestination(destinations[i]);
    for (qsizetype i = m_buttons.size(); i < destinations.size(); ++i) {
        auto* button = new NavigationButton(destinations[i], this);
        const int index = int(i);
        connect(button, &QAbstractButton::clicked, this, [this, index] {
            setCurrentIndex(index);
            emit destinationSelected(index);
        });
        connect(button, &NavigationButton::neighbourRequested, this,
                [this, button](int step) { moveFocus(button, step); });
        m_layout->addWidget(button);
        m_buttons.append(button);
    }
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
}

void NavigationBar::moveFocus(NavigationButton* from, int step) {
    const int at = int(m_buttons.indexOf(from));
    const int to = at + step;
    if (at < 0 || to < 0 || to >= m_buttons.size())
        return;
    m_buttons[to]->setFocus(Qt::TabFocusReason);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), theme::color(theme::scheme().surfaceContainer));
}

} // namespace mirava
