#include "kit/network_image.h"

#include "async/detached.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mirava {

NetworkImage::NetworkImage(ImageLoader loader, QWidget* parent)
    : QWidget(parent), m_loader(std::move(loader)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void NetworkImage::setUrl(const QUrl& url) {
    m_image = QImage();
    setState(State::Loading);
    runDetached(load(url, ++m_ticket));
}

QCoro::Task<> NetworkImage::load(QUrl url, quint64 ticket) {
    QPointer<NetworkImage> self(this);
    const ImageLoader loader = m_loader;
    QByteArray bytes;
    bool fetched = true;
    try {
        bytes = co_await loader(url);
    } catch (...) {
        fetched = false;
    }
    if (!self || ticket != m_ticket)
        co_return;
    QImage decoded;
    if (fetched)
        decoded.loadFromData(bytes);
    if (decoded.isNull()) {
        setState(State::Failed);
        co_return;
    }
    m_image = decoded;
    m_scaled = QPixmap();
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
    m_ratio = ratio > 0 ? ratio : 1.0;
    updateGeometry();
}

void NetworkImage::setState(State state) {
    m_state = state;
    update();
    emit stateChanged(state);
}

qreal NetworkImage::shownRatio() const {
    if (m_state == State::Loaded && m_image.height() > 0)
        return qreal(m_image.width()) / m_image.height();
    if (m_state == State::Failed && !m_fallback.isNull() && m_fallback.height() > 0)
        return qreal(m_fallback.width()) / m_fallback.height();
    return m_ratio;
}

QPixmap NetworkImage::scaledFor(QSizeF size) {
    // Scale once per shown size, from the source, at the screen's density.
    const qreal dpr = devicePixelRatioF();
    const QSize device = (size * dpr).toSize();
    if (m_scaled.size() != device) {
        m_scaled = QPixmap::fromImage(
            m_image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(dpr);
    }
    return m_scaled;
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
    clip.addRoundedRect(target, m_radius, m_radius);
    p.setClipPath(clip);
    if (m_state == State::Loaded)
        p.drawPixmap(target, scaledFor(target.size()), QRectF());
    else if (m_state == State::Failed && !m_fallback.isNull())
        p.drawPixmap(target, m_fallback, QRectF(m_fallback.rect()));
    else
        p.fillRect(target, theme::color(theme::scheme().surfaceContainerHigh));
}

} // namespace mirava
