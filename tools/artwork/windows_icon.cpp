/*
 * Packs images into one icon file in memory: header, directory, then the PNG data. All images are
 * checked and encoded before anything is written, because the directory must state each PNG's size
 * and position.
 */
#include "windows_icon.h"

#include <QBuffer>
#include <QDataStream>
#include <stdexcept>

namespace mirava::artwork {
namespace {

constexpr int headerSize = 6;
constexpr int entrySize = 16;
constexpr int largestSide = 256;

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw std::runtime_error("cannot encode an icon image as PNG");
    return bytes;
}

// The directory stores a side of 256 as 0.
quint8 storedSide(int side) {
    // The field is one byte, so 256 does not fit.
    return side == largestSide ? 0 : quint8(side);
}

} // namespace

QByteArray windowsIcon(const QList<QImage>& images) {
    if (images.isEmpty())
        throw std::runtime_error("an icon needs at least one image");
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > largestSide)
            throw std::runtime_error("icon images must be square, 1 to 256 pixels");
        pngs.append(pngBytes(image));
    }

    QByteArray icon;
    QDataStream out(&icon, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // Offsets count from the start of the file. With two images the first PNG starts at 6 + 2 * 16
    // = 38; if it has 100 bytes, the second starts at 138.
    quint32 offset = headerSize + entrySize * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const quint8 side = storedSide(images[i].width());
        out << side << side << quint8(0) << quint8(0) // no palette, reserved
            << quint16(1) << quint16(32)              // planes, bits per pixel
            << quint32(pngs[i].size()) << offset;
        offset += quint32(pngs[i].size());
    }
    // Must follow the order of the directory entries, since the offsets were summed in that order.
    for (const QByteArray& png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    return icon;
}

} // namespace mirava::artwork
