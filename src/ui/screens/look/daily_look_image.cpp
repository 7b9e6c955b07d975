/*
 * Shows a look's picture from the best source that works: the published image, then the installed
 * one, then a plain tint. A coroutine fetches the published bytes and checks the size in their
 * header; show() then hands the picture to CoverPicture, whose ready signal either triggers a
 * repaint or moves on to the next source. Painting asks CoverPicture for pixels at the current
 * size, and layout and painting share one rule for wide widgets.
 */
#include "screens/look/daily_look_image.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "screens/look/installed_picture.h"

#include <QCoro/QCoroFuture>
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

// Goes up the left side, around the two top corners and down the right side; the bottom corners
// stay square. Each arc sweeps -90 degrees, which is clockwise in Qt: the first from 180 (left) to
// 90 (top), the second from 90 to 0 (right).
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
    : QWidget(parent), m_lookId(look.id), m_assetPath(look.assetPath), m_cornerRadius(cornerRadius),
      m_picture(new CoverPicture(this)) {
    setObjectName(QStringLiteral("dailyLookImage"));
    // Connected before any source is set, so no decoding result is missed.
    connect(m_picture, &CoverPicture::ready, this, &DailyLookImage::pictureDecoded);
    setAccessibleName(look.title);
    accessibility::setRole(*this, QAccessible::Graphic);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (look.imageUrl && loadPicture) {
        runDetached(loadPublished(QUrl(*look.imageUrl), std::move(loadPicture)));
    } else {
        showFallback();
    }
}

QCoro::Task<> DailyLookImage::loadPublished(QUrl url, ImageLoader loadPicture) {
    QPointer<DailyLookImage> self(this);
    QByteArray bytes;
    try {
        bytes = co_await loadPicture(std::move(url));
    } catch (...) {
        // Any failure to fetch shows the fall-back below.
    }
    // The widget may be destroyed during either wait, so the guard is tested after each co_await,
    // before any member is used.
    if (!self) {
        co_return;
    }
    // Only the header is read here, off the UI thread: the pixels are
    // decoded at the size the area is painted.
    EncodedPicture published{bytes, {}};
    QFuture<QSize> reading = encodedPictureSizeLater(published);
    const QSize size = co_await reading;
    if (!self) {
        co_return;
    }
    // A failed fetch leaves the bytes empty, so it ends up here together with data whose header
    // gives no usable size.
    if (size.isEmpty()) {
        showFallback();
    } else {
        show(Source::Published, std::move(published));
    }
}

void DailyLookImage::showFallback() {
    if (m_assetPath) {
        show(Source::Reserve, {{}, installedPicturePath(*m_assetPath)});
    } else {
        show(Source::Tint, {});
    }
}

void DailyLookImage::show(Source source, EncodedPicture picture) {
    // Set before the picture is handed over, because pictureDecoded() decides by m_source what to
    // try next.
    m_source = source;
    m_picture->setSource(std::move(picture));
    update();
    emit sourceChanged(source);
}

void DailyLookImage::pictureDecoded(bool decoded) {
    if (decoded) {
        update();
        // A published picture that fails to decode gets the installed one if the look has a path,
        // otherwise the tint. A failing installed picture goes straight to the tint, so it isn't
        // tried twice.
        emit pictureShown();
    } else if (m_source == Source::Published) {
        showFallback();
    } else {
        show(Source::Tint, {});
    }
}

bool DailyLookImage::hasPicture() const {
    return m_picture->isReady();
}

// Must agree with pictureRect(): the capped form adds the margin above the picture and none below
// it, so the picture ends at the widget's bottom edge.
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

void DailyLookImage::paintEvent(QPaintEvent*) {
    // Until a source is chosen nothing is drawn, so the tint doesn't flash up before the picture.
    if (m_source == Source::Loading) {
        return;
    }
    const QRect area = pictureRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Uncapped, the picture fills the widget and rounds just its top corners, by the radius the
    // owner passed in; capped, it stands free and all four corners are rounded.
    if (area == rect()) {
        painter.setClipPath(topRoundedRect(area, m_cornerRadius));
    } else {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(area), cappedRadius, cappedRadius);
        painter.setClipPath(rounded);
    }
    // Asked for at the painted size and the screen's pixel ratio. A null result covers both the
    // tint source and a picture that isn't ready yet.
    const QPixmap picture = m_picture->pixmap(area.size(), devicePixelRatioF());
    if (picture.isNull()) {
        painter.fillRect(area, tint);
    } else {
        painter.drawPixmap(area, picture);
    }
}

} // namespace mirava
