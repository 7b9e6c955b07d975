#include "kit/card_shadow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace mirava::card_shadow {

namespace {

// Blurs the alpha channel of `image` in place with three box passes per axis,
// a close approximation of a Gaussian of the same radius.
void blurAlpha(QImage& image, int radius) {
    const int w = image.width();
    const int h = image.height();
    const int box = qMax(1, radius / 3);
    std::vector<int> line(static_cast<size_t>(qMax(w, h)));
    auto pass = [&](int count, int length, auto&& at) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j)
                line[static_cast<size_t>(j)] = at(i, j);
            int sum = 0;
            for (int j = -box; j <= box; ++j)
                sum += (j >= 0 && j < length) ? line[static_cast<size_t>(j)] : 0;
            for (int j = 0; j < length; ++j) {
                at(i, j) = sum / (2 * box + 1);
                const int out = j - box;
                const int in = j + box + 1;
                sum -= (out >= 0) ? line[static_cast<size_t>(out)] : 0;
                sum += (in < length) ? line[static_cast<size_t>(in)] : 0;
            }
        }
    };
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto horizontal = [&](int y, int x) -> uchar& { return bits[y * stride + x]; };
    auto vertical = [&](int x, int y) -> uchar& { return bits[y * stride + x]; };
    for (int round = 0; round < 3; ++round) {
        pass(h, w, horizontal);
        pass(w, h, vertical);
    }
}

// The blurred piece's extent along one axis: both corners with the blur's
// reach on either side of them, and a straight stretch between them whose
// middle column is at least `blur` plus two pixels from either corner, so the
// blur of that column never sees a corner.
int pieceSpan(int boxRadius) {
    return 2 * boxRadius + 4 * blur + 5;
}

// Where the repeated column (or row) of the piece lies, in logical pixels.
int pieceSplit(int boxRadius) {
    return 2 * blur + boxRadius + 2;
}

QPixmap sharedPiece(QSize pieceSize, int boxRadius, qreal dpr) {
    const QString key = u"mirava-card-shadow-%1x%2r%3@%4"_s.arg(pieceSize.width())
                            .arg(pieceSize.height())
                            .arg(boxRadius)
                            .arg(dpr);
    QPixmap piece;
    if (QPixmapCache::find(key, &piece))
        return piece;
    piece = QPixmap::fromImage(blurredWhole(pieceSize, boxRadius, dpr));
    piece.setDevicePixelRatio(1);
    QPixmapCache::insert(key, piece);
    return piece;
}

// One axis of the piece mapped onto the widget, in device pixels: the part
// before the repeated line, the repeated line stretched, the part after it.
struct AxisSplit {
    int before;
    int stretched;
    int after;
};

AxisSplit splitAxis(int widgetLength, int pieceLength, int split, qreal dpr) {
    const int widgetPixels = qCeil(widgetLength * dpr);
    const int piecePixels = qCeil(pieceLength * dpr);
    const int before = qMin(qFloor(split * dpr), piecePixels - 1);
    const int after = piecePixels - before - 1;
    return {before, widgetPixels - before - after, after};
}

} // namespace

QMargins margins() {
    return {blur, blur - offsetY, blur, blur + offsetY};
}

QImage blurredWhole(QSize widgetSize, int boxRadius, qreal dpr) {
    const QSize device(qCeil(widgetSize.width() * dpr), qCeil(widgetSize.height() * dpr));
    QImage alphaMask(device, QImage::Format_Alpha8);
    alphaMask.fill(0);
    {
        QPainter p(&alphaMask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        QPainterPath path;
        const QRect box = QRect(QPoint(), widgetSize).marginsRemoved(margins());
        path.addRoundedRect(QRectF(box.translated(0, offsetY)), boxRadius, boxRadius);
        p.fillPath(path, QColor(0, 0, 0, 255));
    }
    blurAlpha(alphaMask, qRound(blur * dpr));
    QImage tinted(device, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.setOpacity(alpha / 255.0);
        p.drawImage(0, 0, alphaMask.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    tinted.setDevicePixelRatio(dpr);
    return tinted;
}

void paint(QPainter& painter, QSize widgetSize, int boxRadius, qreal dpr) {
    if (widgetSize.isEmpty())
        return;
    const int span = pieceSpan(boxRadius);
    const QSize pieceSize(qMin(widgetSize.width(), span), qMin(widgetSize.height(), span));
    const QPixmap piece = sharedPiece(pieceSize, boxRadius, dpr);
    const int split = pieceSplit(boxRadius);
    const AxisSplit across = splitAxis(widgetSize.width(), pieceSize.width(), split, dpr);
    const AxisSplit down = splitAxis(widgetSize.height(), pieceSize.height(), split, dpr);

    // Source and target columns (rows) of the three parts, in device pixels.
    const int sourceX[] = {0, across.before, across.before + 1};
    const int sourceW[] = {across.before, 1, across.after};
    const int targetX[] = {0, across.before, across.before + across.stretched};
    const int targetW[] = {across.before, across.stretched, across.after};
    const int sourceY[] = {0, down.before, down.before + 1};
    const int sourceH[] = {down.before, 1, down.after};
    const int targetY[] = {0, down.before, down.before + down.stretched};
    const int targetH[] = {down.before, down.stretched, down.after};

    // When the piece is stretched both ways, its middle lies behind the box.
    const bool middleHidden = widgetSize.width() > span && widgetSize.height() > span;
    painter.save();
    painter.scale(1 / dpr, 1 / dpr);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && middleHidden)
                continue;
            if (sourceW[column] == 0 || sourceH[row] == 0)
                continue;
            painter.drawPixmap(QRect(targetX[column], targetY[row], targetW[column], targetH[row]),
                               piece,
                               QRect(sourceX[column], sourceY[row], sourceW[column], sourceH[row]));
        }
    }
    painter.restore();
}

} // namespace mirava::card_shadow
