#include "kit/network_image.h"

#include "async/detached.h"
#include "theme/mirava_theme.h"

#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mirava {

NetworkImage::NetworkImage(ImageLoader loader, QWidget* parent)
    : QWidget(parent), m_loader(std::move(loader)), m_picture(new CoverPicture(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A picture can be Loaded on the strength of its header and still fail here when its pixels
    // are decoded; it then falls back like a failed fetch.
    connect(m_picture, &CoverPicture::ready, this, [this](bool decoded) {
        if (decoded)
            update();
        else
            setState(State::Failed);
    });
}

void NetworkImage::setUrl(const QUrl& url) {
    m_pictureSize = QSize();
    m_picture->setSource({});
    setState(State::Loading);
    // The new ticket outdates a load still waiting: one started with ticket 1 finds 2 on resuming
    // and ends without touching the state.
    runDetached(load(url, ++m_ticket));
}

QCoro::Task<> NetworkImage::load(QUrl url, quint64 ticket) {
    QPointer<NetworkImage> self(this);
    // The copy lives in the coroutine's frame, so the loader outlasts a widget destroyed during
    // the fetch.
    const ImageLoader loader = m_loader;
    QByteArray bytes;
    bool fetched = true;
    try {
        bytes = co_await loader(url);
    } catch (...) {
        fetched = false;
    }
    // `self` has to be tested first: m_ticket is a member and must not be read once the widget is
    // gone.
    if (!self || ticket != m_ticket)
        co_return;
    // Only the header is read here, off the UI thread: the pixels are
    // decoded at the size the picture is painted.
    EncodedPicture picture{fetched ? bytes : QByteArray(), {}};
    QFuture<QSize> reading = encodedPictureSizeLater(picture);
    const QSize size = co_await reading;
    if (!self || ticket != m_ticket)
        co_return;
    if (size.isEmpty()) {
        setState(State::Failed);
        co_return;
    }
    // Size and source are stored before setState(), because stateChanged listeners run inside it
    // and may ask for pictureSize().
    m_pictureSize = size;
    m_picture->setSource(std::move(picture));
    updateGeometry();
    setState(State::Loaded);
}

void NetworkImage::setFallback(const QPixmap& fallback) {
    m_fallback = fallback;
    updateGeometry();
    update();
}

void NetworkImage::setCornerRadius(int radius) {
    m_radius = radius;
    update();
}

void NetworkImage::setAspectRatio(qreal ratio) {
    // A ratio of zero or less becomes 1, which keeps the divisions by shownRatio() valid.
    m_ratio = ratio > 0 ? ratio : 1.0;
    updateGeometry();
}

void NetworkImage::setState(State state) {
    m_state = state;
    update();
    emit stateChanged(state);
}

qreal NetworkImage::shownRatio() const {
    if (m_state == State::Loaded && m_pictureSize.height() > 0)
        return qreal(m_pictureSize.width()) / m_pictureSize.height();
    if (m_state == State::Failed && !m_fallback.isNull() && m_fallback.height() > 0)
        return qreal(m_fallback.width()) / m_fallback.height();
    return m_ratio;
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
    // Full width is tried first, then full height if that is too tall. At ratio 1 in a 300 × 200
    // widget, 300 × 300 does not fit, so the target is 200 × 200 starting at x = 50.
    QSizeF size(width(), width() / ratio);
    if (size.height() > height())
        size = QSizeF(height() * ratio, height());
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    QPainterPath clip;
    clip.addRoundedRect(target, m_radius, m_radius);
    p.setClipPath(clip);
    // The target size is known only here, so the pixmap is requested while painting. A null one
    // leaves the tinted box in place.
    const QPixmap picture = m_state == State::Loaded
                                ? m_picture->pixmap(target.size().toSize(), devicePixelRatioF())
                                : QPixmap();
    if (!picture.isNull())
        p.drawPixmap(target, picture, QRectF(picture.rect()));
    else if (m_state == State::Failed && !m_fallback.isNull())
        p.drawPixmap(target, m_fallback, QRectF(m_fallback.rect()));
    else
        p.fillRect(target, theme::color(theme::scheme().surfaceContainerHigh));
}

} // namespace mirava
