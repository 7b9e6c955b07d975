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
    source_ = std::move(source);
    pixmap_ = QPixmap();
    pending_ = QSize();
    ++ticket_;
}

QPixmap CoverPicture::pixmap(QSize size, qreal devicePixelRatio) {
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    if (source_.isEmpty() || pixels.isEmpty())
        return {};
    if (pixmap_.size() != pixels && pending_ != pixels) {
        pending_ = pixels;
        runDetached(decode(source_, pixels, devicePixelRatio, ++ticket_));
    }
    return pixmap_;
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
    if (!self || ticket != ticket_)
        co_return;
    if (image.isNull()) {
        // `pending_` keeps the size: a source that does not decode is not
        // tried again at every paint.
        emit ready(false);
        co_return;
    }
    pending_ = QSize();
    pixmap_ = QPixmap::fromImage(image);
    pixmap_.setDevicePixelRatio(devicePixelRatio);
    emit ready(true);
}

} // namespace mirava
