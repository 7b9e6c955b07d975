#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

namespace mirava {

// An encoded picture: the bytes fetched from somewhere, or an installed file
// (a resource path) whose format its suffix names.
struct EncodedPicture {
    QByteArray bytes;
    QString file;

    bool isEmpty() const { return bytes.isEmpty() && file.isEmpty(); }
};

// The size of `picture` read from its header alone; an invalid size when it
// is not a picture.
QSize encodedPictureSize(const EncodedPicture& picture);

// `picture` decoded with the part of the aspect of `pixels` in its middle
// kept (what overflows is cropped) and scaled smoothly to `pixels`; a null
// image when it does not decode. Runs on the calling thread.
QImage decodeCovering(const EncodedPicture& picture, QSize pixels);

// decodeCovering() on a worker thread.
QFuture<QImage> decodeCoveringLater(EncodedPicture picture, QSize pixels);

// encodedPictureSize() on a worker thread.
QFuture<QSize> encodedPictureSizeLater(EncodedPicture picture);

} // namespace mirava
