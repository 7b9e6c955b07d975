#include "screens/look/daily_look_image.h"

#include "async/detached.h"
#include "screens/look/installed_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace mirava {
namespace {

const QColor tint(0xE8, 0xE0, 0xD9);

// Whether a widget this wide shows the picture capped and centred.
bool capsPicture(int width) {
    return width > DailyLookImage::maximumPictureWidth + 2 * DailyLookImage::cappedMargin;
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

QPainterPath topRoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

DailyLookImage::DailyLookImage(const DailyLook& look, ImageLoader loadPicture, int cornerRadius,
                               QWidget* parent)
    : QWidget(parent), m_lookId(look.id), m_assetPath(look.assetPath),
      m_cornerRadius(cornerRadius) {
    setObjectName(QStringLiteral("dailyLookImage"));
    setAccessibleName(look.title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (look.imageUrl && loadPicture) {
        runDetached(loadPublished(QUrl(*look.imageUrl), std::move(loadPicture)));
    } else {
        showFallback();
    }
}

QCoro::Task<> DailyLookImage::loadPublished(QUrl url, ImageLoader loadPicture) {
    QPointer<DailyLookImage> self(this);
    QImage picture;
    try {
        picture.loadFromData(co_await loadPicture(std::move(url)));
    } catch (...) {
        // Any failure to fetch shows the fall-back below.
    }
    if (!self) {
        co_return;
    }
    if (picture.isNull()) {
        showFallback();
    } else {
        show(Source::Published, std::move(picture));
    }
}

void DailyLookImage::showFallback() {
    QImage reserve = m_assetPath ? installedPicture(*m_assetPath) : QImage();
    if (reserve.isNull()) {
        show(Source::Tint, QImage());
    } else {
        show(Source::Reserve, std::move(reserve));
    }
}

void DailyLookImage::show(Source source, QImage picture) {
    m_source = source;
    m_picture = std::move(picture);
    m_cover = QPixmap();
    update();
    emit sourceChanged(source);
}

int DailyLookImage::heightForWidth(int width) const {
    if (capsPicture(width))
        return cappedMargin + qRound(maximumPictureWidth / aspectRatio);
    return qRound(width / aspectRatio);
}

QRect DailyLookImage::pictureRect() const {
    if (!capsPicture(width()))
        return rect();
    const QSize picture(maximumPictureWidth, qRound(maximumPictureWidth / aspectRatio));
    return QRect(QPoint((width() - picture.width()) / 2, cappedMargin), picture);
}

QSize DailyLookImage::sizeHint() const {
    return {360, heightForWidth(360)};
}

const QPixmap& DailyLookImage::coverPixmap(QSize size) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (m_cover.size() != pixels && !pixels.isEmpty()) {
        const QImage cropped = m_picture.copy(coverCrop(m_picture.size(), pixels));
        m_cover = QPixmap::fromImage(
            cropped.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_cover.setDevicePixelRatio(ratio);
    }
    return m_cover;
}

void DailyLookImage::paintEvent(QPaintEvent*) {
    if (m_source == Source::Loading) {
        return;
    }
    const QRect area = pictureRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (area == rect()) {
        painter.setClipPath(topRoundedRect(area, m_cornerRadius));
    } else {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(area), cappedRadius, cappedRadius);
        painter.setClipPath(rounded);
    }
    if (m_source == Source::Tint) {
        painter.fillRect(area, tint);
    } else {
        painter.drawPixmap(area.topLeft(), coverPixmap(area.size()));
    }
}

} // namespace mirava
