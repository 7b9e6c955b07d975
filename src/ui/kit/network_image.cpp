#include "kit/network_image.h"

#include "async/detached.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mirava {

NetworkImage::NetworkImage(ImageLoader loader, QWidget* parent)
    : QWidget(parent), loader_(std::move(loader)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void NetworkImage::setUrl(const QUrl& url) {
    image_ = QImage();
    setState(State::Loading);
    runDetached(load(url, ++ticket_));
}

QCoro::Task<> NetworkImage::load(QUrl url, quint64 ticket) {
    QPointer<NetworkImage> self(this);
    const ImageLoader loader = loader_;
    QByteArray bytes;
    bool fetched = true;
    try {
        bytes = co_await loader(url);
    } catch (...) {
        fetched = false;
    }
    if (!self || ticket != ticket_)
        co_return;
    QImage decoded;
    if (fetched)
        decoded.loadFromData(bytes);
    if (decoded.isNull()) {
        setState(State::Failed);
        co_return;
    }
    image_ = decoded;
    scaled_ = QPixmap();
    updateGeometry();
    setState(State::Loaded);
}

void NetworkImage::setFallback(const QPixmap& fallback) {
    fallback_ = fallback;
    updateGeometry();
    update();
}

void NetworkImage::setCornerRadius(int radius) {
    radius_ = radius;
    update();
}

void NetworkImage::setAspectRatio(qreal ratio) {
    ratio_ = ratio > 0 ? ratio : 1.0;
    updateGeometry();
}

void NetworkImage::setState(State state) {
    state_ = state;
    update();
    emit stateChanged(state);
}

qreal NetworkImage::shownRatio() const {
    if (state_ == State::Loaded && image_.height() > 0)
        return qreal(image_.width()) / image_.height();
    if (state_ == State::Failed && !fallback_.isNull() && fallback_.height() > 0)
        return qreal(fallback_.width()) / fallback_.height();
    return ratio_;
}

QPixmap NetworkImage::scaledFor(QSizeF size) {
    // Scale once per shown size, from the source, at the screen's density.
    const qreal dpr = devicePixelRatioF();
    const QSize device = (size * dpr).toSize();
    if (scaled_.size() != device) {
        scaled_ = QPixmap::fromImage(
            image_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(dpr);
    }
    return scaled_;
}

int NetworkImage::heightForWidth(int width) const {
    return qRound(width / shownRatio());
}

QSize NetworkImage::sizeHint() const {
    return {320, heightForWidth(320)};
}

void NetworkImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fit the picture's aspect into the widget, centred.
    const qreal ratio = shownRatio();
    QSizeF size(width(), width() / ratio);
    if (size.height() > height())
        size = QSizeF(height() * ratio, height());
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    QPainterPath clip;
    clip.addRoundedRect(target, radius_, radius_);
    p.setClipPath(clip);
    if (state_ == State::Loaded)
        p.drawPixmap(target, scaledFor(target.size()), QRectF());
    else if (state_ == State::Failed && !fallback_.isNull())
        p.drawPixmap(target, fallback_, QRectF(fallback_.rect()));
    else
        p.fillRect(target, theme::color(theme::scheme().surfaceContainerHigh));
}

} // namespace mirava
