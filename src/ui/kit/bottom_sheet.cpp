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
    std::function<void(int)> onDrag;
    std::function<void(int)> onRelease;

    explicit SheetHandle(QWidget* parent) : QWidget(parent) {
        setFixedHeight(handleAreaHeight);
        setCursor(Qt::OpenHandCursor);
        setAccessibleName(QStringLiteral("Потяните вниз, чтобы закрыть"));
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
        pressY_ = event->globalPosition().y();
        dragging_ = true;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (dragging_ && onDrag)
            onDrag(qRound(event->globalPosition().y() - pressY_));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!dragging_)
            return;
        dragging_ = false;
        if (onRelease)
            onRelease(qRound(event->globalPosition().y() - pressY_));
    }

private:
    qreal pressY_ = 0;
    bool dragging_ = false;
};

} // namespace

// The sheet's surface: rounded at the top, the handle above the content.
class SheetPanel : public QWidget {
public:
    explicit SheetPanel(QWidget* parent) : QWidget(parent), handle(new SheetHandle(this)) {
        setAttribute(Qt::WA_NoMousePropagation);
        setAccessibleName(QStringLiteral("Нижняя панель"));
    }

    SheetHandle* handle;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = rect();
        path.addRoundedRect(r.adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
        p.fillPath(path, theme::color(theme::scheme().surfaceContainerLow));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

BottomSheet::BottomSheet(QWidget* host, QWidget* content)
    : Overlay(host), panel_(new SheetPanel(this)), content_(content),
      scroll_(new QScrollArea(panel_)), motion_(panel_, "pos") {
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_->handle);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(sidePadding, 0, sidePadding, bottomPadding);
    holderLayout->addWidget(content);
    scroll_->setWidget(holder);
    scroll_->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    content->installEventFilter(this);

    motion_.setDuration(riseMs);
    motion_.setEasingCurve(QEasingCurve::OutCubic);
    panel_->handle->onDrag = [this](int dy) { dragBy(dy); };
    panel_->handle->onRelease = [this](int dy) { dragReleased(dy); };
}

BottomSheet::~BottomSheet() {
    content_->removeEventFilter(this);
}

QCoro::Task<std::optional<QVariant>> BottomSheet::show(QWidget* host, QWidget* content) {
    return (new BottomSheet(host, content))->open();
}

QWidget* BottomSheet::handle() const {
    return panel_->handle;
}

QWidget* BottomSheet::panel() const {
    return panel_;
}

QRect BottomSheet::restingGeometry() const {
    const int width = qMin(this->width(), maxWidth);
    const int contentWidth = width - 2 * sidePadding;
    const int wanted = content_->hasHeightForWidth() ? content_->heightForWidth(contentWidth)
                                                     : content_->sizeHint().height();
    const int contentHeight = qMax(wanted, content_->minimumHeight());
    const int height = qMin(this->height(), handleAreaHeight + contentHeight + bottomPadding);
    return {(this->width() - width) / 2, this->height() - height, width, height};
}

void BottomSheet::layoutPanel() {
    motion_.stop();
    panel_->setGeometry(restingGeometry());
}

void BottomSheet::animateIn() {
    Overlay::animateIn();
    const QRect rest = restingGeometry();
    motion_.setStartValue(QPoint(rest.x(), height()));
    motion_.setEndValue(rest.topLeft());
    panel_->move(rest.x(), height());
    motion_.start();
}

void BottomSheet::animateOut() {
    fadeScrim(0.0, 200);
    motion_.stop();
    motion_.setDuration(200);
    motion_.setEasingCurve(QEasingCurve::InCubic);
    motion_.setStartValue(panel_->pos());
    motion_.setEndValue(QPoint(panel_->x(), height()));
    connect(&motion_, &QPropertyAnimation::finished, this, &BottomSheet::closeFinished);
    motion_.start();
}

void BottomSheet::dragBy(int dy) {
    if (isFinished())
        return;
    motion_.stop();
    const QRect rest = restingGeometry();
    panel_->move(rest.x(), rest.y() + qMax(0, dy));
}

void BottomSheet::dragReleased(int dy) {
    if (isFinished())
        return;
    if (dy > qMin(96, panel_->height() / 4)) {
        dismiss();
        return;
    }
    const QRect rest = restingGeometry();
    motion_.setStartValue(panel_->pos());
    motion_.setEndValue(rest.topLeft());
    motion_.start();
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::LayoutRequest && isVisible() &&
        !isFinished() && motion_.state() != QAbstractAnimation::Running)
        panel_->setGeometry(restingGeometry());
    return Overlay::eventFilter(watched, event);
}

} // namespace mirava
