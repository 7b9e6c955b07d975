/*
 * Maps a card title to an installed picture path and lets a CoverPicture load it, repainting when
 * that reports ready. Painting asks for a pixmap of the current size and fills the area with a
 * flat colour while there is none. The size hints derive the height from the capped width.
 */
#include "screens/today/tarot_artwork.h"

#include "accessibility/accessible_marks.h"
#include "forecast/tarot_picture.h"
#include "screens/look/installed_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace mirava {

TarotArtwork::TarotArtwork(QWidget* parent) : QWidget(parent), m_picture(new CoverPicture(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(maximumPictureWidth);
    accessibility::setRole(*this, QAccessible::Graphic);
    connect(m_picture, &CoverPicture::ready, this, [this](bool decoded) {
        // Repaints whatever the flag says; pictureShown goes out only when it is true.
        update();
        if (decoded)
            emit pictureShown();
    });
}

void TarotArtwork::setTitle(const QString& title) {
    accessibility::setName(*this, title);
    const QString path = tarotPicturePath(title);
    // Repeating a title keeps the picture already set, though the accessible name is written
    // again.
    if (path == m_path)
        return;
    m_path = path;
    m_picture->setSource({{}, installedPicturePath(path)});
    update();
}

bool TarotArtwork::hasPicture() const {
    return m_picture->isReady();
}

int TarotArtwork::heightForWidth(int width) const {
    // The cap applies before the ratio: 300 gives 450, while 600 counts as 420 and gives 630.
    return int(std::lround(qMin(width, maximumPictureWidth) * heightRatio));
}

QSize TarotArtwork::sizeHint() const {
    return {maximumPictureWidth, heightForWidth(maximumPictureWidth)};
}

void TarotArtwork::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    p.setClipPath(clip);
    const QPixmap picture = m_picture->pixmap(size(), devicePixelRatioF());
    if (picture.isNull())
        p.fillRect(rect(), QColor::fromRgba(0xFFE8E0D9));
    else
        p.drawPixmap(rect(), picture);
}

} // namespace mirava
