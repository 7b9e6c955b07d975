/*
 * Lays the bundled reserve looks out in a grid, each with its picture and a caption below. It
 * works in two passes: the first measures every caption to find the tallest, the second draws all
 * tiles with that height so the rows line up. captionLines serves both passes, which keeps the
 * measured and the painted text in step. A look finds its picture through the base name of its
 * asset path.
 */
#include "look_sheet.h"

#include "artwork_fonts.h"
#include "look/bundled_reserve_looks.h"
#include "look_picture.h"
#include "palette.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

namespace mirava::artwork {
namespace {

constexpr int columns = 4;
constexpr qreal gap = 16;
constexpr qreal margin = 24;

// A path ending in "navy-dawn.webp" gives "navy-dawn", which is compared with LookPicture::file.
// The result refers into the static table, so it outlives the call. A look with no match stops the
// whole sheet with an exception.
const LookPicture& pictureOf(const DailyLook& look) {
    const QString file = QFileInfo(look.assetPath.value_or(QString())).completeBaseName();
    for (const LookPicture& picture : lookPictures()) {
        if (picture.file == file) {
            return picture;
        }
    }
    throw std::runtime_error("no picture is drawn for the reserve look " + look.id.toStdString());
}

QFont titleFont() {
    return sansFont(17, QFont::Bold);
}

QFont pieceFont() {
    return sansFont(13, QFont::Medium);
}

// Measuring and painting both take the text from here; a prefix added in just one of them could
// wrap differently from its rectangle.
QString pieceLine(const QString& piece) {
    return QStringLiteral("· ") + piece;
}

// The rectangles of the title and of each piece line under a picture whose
// caption starts at `topLeft` and is `width` wide.
QList<QRectF> captionLines(const DailyLook& look, QPointF topLeft, qreal width) {
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF pieceMetrics(pieceFont());
    // Entry 0 is the title and entry i + 1 belongs to items[i]. The title entry exists even for a
    // look without items, so last() and lines[0] are valid on the result.
    QList<QRectF> lines;
    qreal y = topLeft.y() + 10;
    lines << QRectF(topLeft.x(), y, width, titleMetrics.height());
    y += titleMetrics.height() + 4;
    for (const QString& piece : look.items) {
        // The height of 1000 merely gives the wrapped text room to grow; the height really used
        // comes back in the result and moves the next line down.
        const QRectF used = pieceMetrics.boundingRect(QRectF(topLeft.x(), y, width, 1000),
                                                      Qt::TextWordWrap, pieceLine(piece));
        lines << QRectF(topLeft.x(), y, width, used.height());
        y += used.height() + 1;
    }
    return lines;
}

void paintCaption(QPainter& p, const DailyLook& look, QPointF topLeft, qreal width) {
    const QList<QRectF> lines = captionLines(look, topLeft, width);
    p.setFont(titleFont());
    p.setPen(ink);
    p.drawText(lines[0], Qt::AlignLeft | Qt::AlignTop, look.title);
    p.setFont(pieceFont());
    p.setPen(greyText);
    for (qsizetype i = 0; i < look.items.size(); ++i) {
        p.drawText(lines[i + 1], Qt::TextWordWrap, pieceLine(look.items[i]));
    }
}

} // namespace

QImage renderLookSheet(int tileWidth) {
    const QList<DailyLook>& looks = bundledReserveLooks();
    const qreal tileHeight = tileWidth * 2.0 / 3.0;
    // Division rounded up, so a partly filled last row still counts: 8 looks give 2 rows, 9 would
    // give 3.
    const int rows = int((looks.size() + columns - 1) / columns);

    // Captions are measured from the origin, so the bottom of the last line is the caption's full
    // height, top gap included.
    qreal captionHeight = 0;
    for (const DailyLook& look : looks) {
        captionHeight =
            qMax(captionHeight, captionLines(look, QPointF(0, 0), tileWidth).last().bottom());
    }
    captionHeight += 8;

    // At a tile width of 360 the sheet is 48 + 1440 + 48 = 1536 pixels wide.
    const QSize size(qRound(2 * margin + columns * tileWidth + (columns - 1) * gap),
                     qRound(2 * margin + rows * (tileHeight + captionHeight) + (rows - 1) * gap));
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(ivory);
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
    for (qsizetype i = 0; i < looks.size(); ++i) {
        const qreal x = margin + qreal(i % columns) * (tileWidth + gap);
        const qreal y = margin + qreal(i / columns) * (tileHeight + captionHeight + gap);
        const QRectF tile(x, y, tileWidth, tileHeight);
        QPainterPath rounded;
        rounded.addRoundedRect(tile, 10, 10);
        // The rounded clip must end before the caption is painted, because the caption lies
        // outside the tile and would be cut away.
        p.save();
        p.setClipPath(rounded);
        // Rendered at the tile's own width, so a width divisible by three, such as 360 by 240, is
        // copied without resampling.
        p.drawImage(tile, renderLookPicture(pictureOf(looks[i]), tileWidth));
        p.restore();
        paintCaption(p, looks[i], QPointF(x, y + tileHeight), tileWidth);
    }
    return sheet;
}

} // namespace mirava::artwork
