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

const LookPicture& pictureOf(const DailyLook& look) {
    const QString file = QFileInfo(look.assetPath.value_or(QString())).completeBaseName();
    for (const LookPicture& picture : lookPictures()) {
        if (picture.file == file) {
            return picture;
        }
    }
    throw std::runtime_error("no picture is drawn for the reserve look " + look.id.toStdString());
}

// Title and pieces under a picture; returns the height used.
qreal paintCaption(QPainter& p, const DailyLook& look, const QRectF& area, bool measureOnly) {
    const QFont titleFont = sansFont(17, QFont::Bold);
    const QFont pieceFont = sansFont(13, QFont::Medium);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF pieceMetrics(pieceFont);
    qreal y = area.top() + 10;
    if (!measureOnly) {
        p.setFont(titleFont);
        p.setPen(ink);
        p.drawText(QPointF(area.left(), y + titleMetrics.ascent()), look.title);
    }
    y += titleMetrics.height() + 4;
    for (const QString& piece : look.items) {
        const QRectF box(area.left(), y, area.width(), 1000);
        const QRectF used =
            pieceMetrics.boundingRect(box, Qt::TextWordWrap, QStringLiteral("· ") + piece);
        if (!measureOnly) {
            p.setFont(pieceFont);
            p.setPen(greyText);
            p.drawText(box, Qt::TextWordWrap, QStringLiteral("· ") + piece);
        }
        y += used.height() + 1;
    }
    return y - area.top();
}

} // namespace

QImage renderLookSheet(int tileWidth) {
    const QList<DailyLook>& looks = bundledReserveLooks();
    const qreal tileHeight = tileWidth * 2.0 / 3.0;
    const int rows = int((looks.size() + columns - 1) / columns);

    QImage measureTarget(1, 1, QImage::Format_RGB32);
    QPainter measure(&measureTarget);
    qreal captionHeight = 0;
    for (const DailyLook& look : looks) {
        captionHeight =
            qMax(captionHeight, paintCaption(measure, look, QRectF(0, 0, tileWidth, 0), true));
    }
    measure.end();
    captionHeight += 8;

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
        p.save();
        p.setClipPath(rounded);
        p.drawImage(tile, renderLookPicture(pictureOf(looks[i]), tileWidth));
        p.restore();
        paintCaption(p, looks[i], QRectF(x, y + tileHeight, tileWidth, captionHeight), false);
    }
    return sheet;
}

} // namespace mirava::artwork
