#include "kit/picture_decoding.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

namespace mirava {

namespace {

// A reader for `picture`. An installed file is read by the handler its
// suffix names: asking every image plugin whether it reads the format would
// load them all (and the libraries behind them) for one logo.
std::unique_ptr<QImageReader> readerFor(const EncodedPicture& picture, QBuffer& buffer) {
    if (!picture.file.isEmpty()) {
        auto reader = std::make_unique<QImageReader>(picture.file,
                                                     QFileInfo(picture.file).suffix().toLatin1());
        reader->setAutoDetectImageFormat(false);
        return reader;
    }
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    return std::make_unique<QImageReader>(&buffer);
}

// The part of `source` with the aspect of `target`, centred.
QRect coverCrop(QSize source, QSize target) {
    const qreal scale =
        qMax(qreal(target.width()) / source.width(), qreal(target.height()) / source.height());
    const QSize crop(qMin(source.width(), qRound(target.width() / scale)),
                     qMin(source.height(), qRound(target.height() / scale)));
    return QRect(QPoint((source.width() - crop.width()) / 2, (source.height() - crop.height()) / 2),
                 crop);
}

} // namespace

QSize encodedPictureSize(const EncodedPicture& picture) {
    QBuffer buffer;
    const std::unique_ptr<QImageReader> reader = readerFor(picture, buffer);
    return reader->canRead() ? reader->size() : QSize();
}

QImage decodeCovering(const EncodedPicture& picture, QSize pixels) {
    if (pixels.isEmpty())
        return {};
    QBuffer buffer;
    const std::unique_ptr<QImageReader> reader = readerFor(picture, buffer);
    const QSize source = reader->size();
    QImage image;
    if (source.isValid()) {
        // Cropped and scaled by the reader: handlers that can do it while
        // decoding never hold the full picture.
        reader->setClipRect(coverCrop(source, pixels));
        reader->setScaledSize(pixels);
        image = reader->read();
    } else {
        // A handler that cannot tell the size before decoding.
        const QImage whole = reader->read();
        if (!whole.isNull())
            image = whole.copy(coverCrop(whole.size(), pixels))
                        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QFuture<QImage> decodeCoveringLater(EncodedPicture picture, QSize pixels) {
    return QtConcurrent::run(
        [picture = std::move(picture), pixels] { return decodeCovering(picture, pixels); });
}

QFuture<QSize> encodedPictureSizeLater(EncodedPicture picture) {
    return QtConcurrent::run(
        [picture = std::move(picture)] { return encodedPictureSize(picture); });
}

} // namespace mirava
