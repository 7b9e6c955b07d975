#include "kit/picture_decoding.h"

#include "kit/webp_decoding.h"

#include <QBuffer>
#include <QFile>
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

// `region` of `image` scaled smoothly to `pixels`. The region is read in
// place where the pixel layout allows it: a copy of it would be a second
// picture of nearly full size.
QImage scaledRegion(const QImage& image, QRect region, QSize pixels) {
    if (region.size() == pixels)
        return region == image.rect() ? image : image.copy(region);
    if (image.depth() < 8 || image.format() == QImage::Format_Indexed8)
        return image.copy(region).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const uchar* first =
        image.constBits() + region.y() * image.bytesPerLine() + region.x() * (image.depth() / 8);
    const QImage view(first, region.width(), region.height(), image.bytesPerLine(), image.format());
    return view.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A still WEBP picture decoded by libwebp, cropped and scaled while it is
// decoded; a null image for anything else, which Qt's handlers then read.
// An installed file is read where it lies, not copied.
QImage decodeWebpCovering(const EncodedPicture& picture, QSize pixels) {
    QByteArrayView bytes = picture.bytes;
    QFile file;
    QByteArray read;
    if (!picture.file.isEmpty()) {
        if (QFileInfo(picture.file).suffix().compare(u"webp", Qt::CaseInsensitive) != 0)
            return {};
        file.setFileName(picture.file);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        if (const uchar* mapped = file.map(0, file.size())) {
            bytes = QByteArrayView(mapped, file.size());
        } else {
            read = file.readAll();
            bytes = read;
        }
    }
    if (!looksLikeWebp(bytes))
        return {};
    const QSize source = webpPictureSize(bytes);
    if (!source.isValid())
        return {};
    return decodeWebpRegion(bytes, coverCrop(source, pixels), pixels);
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
    if (QImage webp = decodeWebpCovering(picture, pixels); !webp.isNull())
        return webp;
    QBuffer buffer;
    const std::unique_ptr<QImageReader> reader = readerFor(picture, buffer);
    const QSize source = reader->size();
    // Handlers that crop and scale while decoding (JPEG) never hold the full
    // picture; for the others the full picture is decoded once and scaled.
    if (source.isValid() && reader->supportsOption(QImageIOHandler::ClipRect) &&
        reader->supportsOption(QImageIOHandler::ScaledSize)) {
        reader->setClipRect(coverCrop(source, pixels));
        reader->setScaledSize(pixels);
        return reader->read();
    }
    const QImage whole = reader->read();
    if (whole.isNull())
        return {};
    return scaledRegion(whole, coverCrop(whole.size(), pixels), pixels);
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
