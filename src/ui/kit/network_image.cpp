#include "kit/network_image.h"

#include "async/detached.h"
#include "theme/mirava_theme.h"

#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mirava {

NetworkImage::NetworkImage(ImageLoader loader, QWidget* parent)
    : QWidget(parent), loader_(std::move(loader)), picture_(new CoverPicture(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(picture_, &CoverPicture::ready, this, [this](bool decoded) {
        if (decoded)
            update();
        else
            setState(State::Failed);
    });
}

void NetworkImage::setUrl(const QUrl& url) {
    pictureSize_ = QSize();
    picture_->setSource({});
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
    // Only the header is read here, off the UI thread: the pixels are
    // decoded at the size the picture is painted.
    EncodedPicture picture{fetched ? bytes : QByteArray(), {}};
    QFuture<QSize> reading = encodedPictureSizeLater(picture);
    const QSize size = co_await reading;
    if (!self || ticket != ticket_)
        co_return;
    if (size.isEmpty()) {
        setState(State::Failed);
        co_return;
    }
    pictureSize_ = size;
    picture_->setSource(std::move(picture));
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
    if (state_ == State::Loaded && pictureSize_.height() > 0)
        return qreal(pictureSize_.width()) / pictureSize_.height();
    if (state_ == State::Failed && !fallback_.isNull() && fallback_.height() > 0)
        return qreal(fallback_.width()) / fallback_.height();
    return ratio_;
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
    const QPixmap picture = state_ == State::Loaded
                                ? picture_->pixmap(target.size().toSize(), devicePixelRatioF())
                                : QPixmap();
    if (!picture.isNull())
        p.drawPixmap(target, picture, QRectF(picture.rect()));
    else if (state_ == State::Failed && !fallback_.isNull())
        p.drawPixmap(target, fallback_, QRectF(fallback_.rect()));
    else
        p.fillRect(target, theme::color(theme::scheme().surfaceContainerHigh));
}

} // namespace mirava
