/*
 * Lays out, moves and closes a sheet at the bottom of its overlay. restingGeometry() is the one
 * source for where the panel belongs; layout, rise, drag and content changes all derive from it. A
 * single animation, m_motion, serves the rise, the return after a short drag and the closing
 * slide, so code that places the panel itself first stops it or checks that it is idle. The handle
 * knows nothing of the sheet and reports drag distances through two callbacks.
 */
#include "kit/bottom_sheet.h"

#include "theme/mirava_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirava {

namespace {

constexpr int cornerRadius = 28;
constexpr int handleAreaHeight = 36;
constexpr int sidePadding = 24;
constexpr int bottomPadding = 26;

// The grey bar at the top of the sheet; dragging it moves the sheet.
class SheetHandle : public QWidget {
public:
    // Both callbacks get the distance in pixels from the press, positive downwards. Either may
    // stay unset.
    std::function<void(int)> onDrag;
    std::function<void(int)> onRelease;

    explicit SheetHandle(QWidget* parent) : QWidget(parent) {
        setFixedHeight(handleAreaHeight);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor c = theme::color(theme::scheme().onSurfaceVariant);
        c.setAlphaF(0.4f);
        p.setBrush(c);
        p.drawRoundedRect(QRectF((width() - 32) / 2.0, 16, 32, 4), 2, 2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Global coordinates are needed because the handle moves with the panel; a local position
        // would shift under the pointer during the drag.
        m_pressY = event->globalPosition().y();
        m_dragging = true;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_dragging && onDrag)
            onDrag(qRound(event->globalPosition().y() - m_pressY));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release without a press on the handle must not end a drag that never began.
        if (!m_dragging)
            return;
        m_dragging = false;
        if (onRelease)
            onRelease(qRound(event->globalPosition().y() - m_pressY));
    }

private:
    qreal m_pressY = 0;
    bool m_dragging = false;
};

} // namespace

// The sheet's surface: rounded at the top, the handle above the content.
class SheetPanel : public QWidget {
public:
    explicit SheetPanel(QWidget* parent) : QWidget(parent), handle(new SheetHandle(this)) {
        // Keeps clicks on the panel from reaching the overlay behind it, where a click on the
        // scrim closes the sheet.
        setAttribute(Qt::WA_NoMousePropagation);
    }

    SheetHandle* handle;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = rect();
        // The shape reaches one corner radius below the widget, so its lower corners are clipped
        // away and the bottom edge stays square.
        path.addRoundedRect(r.adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
        p.fillPath(path, theme::color(theme::scheme().surfaceContainerLow));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// m_panel must stay declared before m_scroll and m_motion, since both are initialised with it.
BottomSheet::BottomSheet(QWidget* host, QWidget* content)
    : Overlay(host), m_panel(new SheetPanel(this)), m_content(content),
      m_scroll(new QScrollArea(m_panel)), m_motion(m_panel, "pos") {
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panel->handle);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(sidePadding, 0, sidePadding, bottomPadding);
    // The layout makes the content a child of the holder, which the scroll area owns in turn, so
    // the content is deleted with the sheet.
    holderLayout->addWidget(content);
    m_scroll->setWidget(holder);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns the holder's background filling on. Left on, it would
    // hide the panel's own surface.
    holder->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
    // Tells the sheet when the content's layout changes, so that eventFilter() can fit the panel
    // to it.
    content->installEventFilter(this);

    m_motion.setDuration(riseMs);
    m_motion.setEasingCurve(QEasingCurve::OutCubic);
    m_panel->handle->onDrag = [this](int dy) { dragBy(dy); };
    m_panel->handle->onRelease = [this](int dy) { dragReleased(dy); };
}

BottomSheet::~BottomSheet() {
    m_content->removeEventFilter(this);
}

QCoro::Task<std::optional<QVariant>> BottomSheet::show(QWidget* host, QWidget* content) {
    return (new BottomSheet(host, content))->open();
}

QWidget* BottomSheet::handle() const {
    return m_panel->handle;
}

QWidget* BottomSheet::panel() const {
    return m_panel;
}

QRect BottomSheet::restingGeometry() const {
    const int width = qMin(this->width(), maxWidth);
    const int contentWidth = width - 2 * sidePadding;
    const int wanted = m_content->hasHeightForWidth() ? m_content->heightForWidth(contentWidth)
                                                      : m_content->sizeHint().height();
    const int contentHeight = qMax(wanted, m_content->minimumHeight());
    // In a 1000 by 700 overlay, content 200 high gives 36 + 200 + 26 = 262, so the panel is 640
    // wide at x 180, y 438. Taller content is cut at the overlay's height and scrolls.
    const int height = qMin(this->height(), handleAreaHeight + contentHeight + bottomPadding);
    return {(this->width() - width) / 2, this->height() - height, width, height};
}

void BottomSheet::layoutPanel() {
    m_motion.stop();
    m_panel->setGeometry(restingGeometry());
}

void BottomSheet::animateIn() {
    Overlay::animateIn();
    const QRect rest = restingGeometry();
    m_motion.setStartValue(QPoint(rest.x(), height()));
    m_motion.setEndValue(rest.topLeft());
    m_panel->move(rest.x(), height());
    m_motion.start();
}

void BottomSheet::animateOut() {
    fadeScrim(0.0, 200);
    m_motion.stop();
    m_motion.setDuration(200);
    m_motion.setEasingCurve(QEasingCurve::InCubic);
    m_motion.setStartValue(m_panel->pos());
    m_motion.setEndValue(QPoint(m_panel->x(), height()));
    // Connected only here, so the end of a rise or a return doesn't close the sheet.
    connect(&m_motion, &QPropertyAnimation::finished, this, &BottomSheet::closeFinished);
    m_motion.start();
}

void BottomSheet::dragBy(int dy) {
    // Once the sheet is finished, a drag must not stop the motion: a stopped animation emits no
    // finished signal, and closeFinished() waits for it.
    if (isFinished())
        return;
    m_motion.stop();
    const QRect rest = restingGeometry();
    // An upward drag leaves the panel at rest instead of lifting it off the bottom edge.
    m_panel->move(rest.x(), rest.y() + qMax(0, dy));
}

void BottomSheet::dragReleased(int dy) {
    if (isFinished())
        return;
    // A quarter of the height, at most 96 pixels: a panel 262 high closes beyond 65, one 500 high
    // beyond 96. Otherwise it slides back from where it was let go.
    if (dy > qMin(96, m_panel->height() / 4)) {
        dismiss();
        return;
    }
    const QRect rest = restingGeometry();
    m_motion.setStartValue(m_panel->pos());
    m_motion.setEndValue(rest.topLeft());
    m_motion.start();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    // Skipped while the animation runs, as a new geometry would make the panel jump out of its
    // path.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && isVisible() &&
        !isFinished() && m_motion.state() != QAbstractAnimation::Running)
        m_panel->setGeometry(restingGeometry());
    return Overlay::eventFilter(watched, event);
}

} // namespace mirava
