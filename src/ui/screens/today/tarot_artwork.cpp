#include "screens/today/tarot_artwork.h"

#include "async/detached.h"
#include "forecast/tarot_picture.h"
#include "screens/look/installed_picture.h"

#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace mirava {

namespace {

QImage decodePicture(const QString& file) {
    return QImage(file);
}

} // namespace

TarotArtwork::TarotArtwork(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(maximumPictureWidth);
}

void TarotArtwork::setTitle(const QString& title) {
    if (title != accessibleName())
        setAccessibleName(title);
    const QString path = tarotPicturePath(title);
    if (path == m_path)
        return;
    m_path = path;
    m_picture = QImage();
    m_cover = QPixmap();
    update();
    runDetached(load(path));
}

QCoro::Task<> TarotArtwork::load(QString path) {
    const QPointer<TarotArtwork> self(this);
    // The future is made in its own statement: g++ 12 destroys temporaries
    // of a co_await expression twice.
    QFuture<QImage> decoding = QtConcurrent::run(decodePicture, installedPicturePath(path));
    QImage picture = co_await decoding;
    if (!self || m_path != path)
        co_return;
    m_picture = std::move(picture);
    m_cover = QPixmap();
    update();
    emit pictureShown();
}

int TarotArtwork::heightForWidth(int width) const {
    return int(std::lround(qMin(width, maximumPictureWidth) * heightRatio));
}

QSize TarotArtwork::sizeHint() const {
    return {maximumPictureWidth, heightForWidth(maximumPictureWidth)};
}

const QPixmap& TarotArtwork::coverPixmap(QSize size) {
    const qreal dpr = devicePixelRatioF();
    const QSize device(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (!m_cover.isNull() && m_cover.size() == device)
        return m_cover;
    const QImage scaled =
        m_picture.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2,
                     device.width(), device.height());
    m_cover = QPixmap::fromImage(scaled.copy(crop));
    m_cover.setDevicePixelRatio(dpr);
    return m_cover;
}

void TarotArtwork::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    p.setClipPath(clip);
    if (m_picture.isNull())
        p.fillRect(rect(), QColor::fromRgba(0xFFE8E0D9));
    else
        p.drawPixmap(0, 0, coverPixmap(size()));
}

} // namespace mirava
