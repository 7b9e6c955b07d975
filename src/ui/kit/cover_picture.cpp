#include "kit/cover_picture.h"

#include "async/detached.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

namespace mirava {

namespace {

int decodesInFlight = 0;

} // namespace

int CoverPicture::decodingNow() {
    return decodesInFlight;
}

CoverPicture::CoverPicture(QObject* parent) : QObject(parent) {}

void CoverPicture::setSource(EncodedPicture source) {
    m_source = std::move(source);
    m_pixmap = QPixmap();
    m_pending = QSize();
    ++m_ticket;
}

QPixmap CoverPicture::pixmap(QSize size, qreal devicePixelRatio) {
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (m_source.isEmpty() || pixels.isEmpty())
        return {};
    if (m_pixmap.size() != pixels && m_pending != pixels) {
        m_pending = pixels;
        runDetached(decode(m_source, pixels, devicePixelRatio, ++m_ticket));
    }
    return m_pixmap;
}

QCoro::Task<> CoverPicture::decode(EncodedPicture source, QSize pixels, qreal devicePixelRatio,
                                   quint64 ticket) {
    const QPointer<CoverPicture> self(this);
    // The future is made in its own statement: g++ 12 destroys temporaries
    // of a co_await expression twice.
    QFuture<QImage> decoding = decodeCoveringLater(std::move(source), pixels);
    ++decodesInFlight;
    const QImage image = co_await decoding;
    --decodesInFlight;
    if (!self || ticket != m_ticket)
        co_return;
    if (image.isNull()) {
        // `m_pending` keeps the size: a source that does not decode is not
        // tried again at every paint.
        emit ready(false);
        co_return;
    }
    m_pending = QSize();
    m_pixmap = QPixmap::fromImage(image);
    m_pixmap.setDevicePixelRatio(devicePixelRatio);
    emit ready(true);
}

} // namespace mirava
