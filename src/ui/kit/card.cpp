#include "kit/card.h"

#include "theme/mirava_theme.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int shadowBlur = 18;
constexpr int shadowOffsetY = 6;
constexpr int shadowAlpha = 13; // 5 % of 255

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

} // namespace

Card::Card(QWidget* child, int innerSpacing, QWidget* parent) : QWidget(parent), m_child(child) {
    auto* layout = new QVBoxLayout(this);
    const QMargins shadow = shadowMargins();
    layout->setContentsMargins(shadow.left() + innerSpacing, shadow.top() + innerSpacing,
                               shadow.right() + innerSpacing, shadow.bottom() + innerSpacing);
    layout->setSpacing(0);
    layout->addWidget(child);
}

QMargins Card::shadowMargins() {
    return {shadowBlur, shadowBlur - shadowOffsetY, shadowBlur, shadowBlur + shadowOffsetY};
}

QRect Card::boxRect() const {
    return rect().marginsRemoved(shadowMargins());
}

// Cards of one size cast the same shadow, so the blurred pixmap is shared
// through the pixmap cache, keyed by size and device pixel ratio. The card
// keeps its own reference, so an eviction from the cache never costs it a
// new blur.
const QPixmap& Card::shadowPixmap() {
    const qreal dpr = devicePixelRatioF();
    const QSize logical = size();
    if (!m_shadow.isNull() && m_shadow.deviceIndependentSize().toSize() == logical &&
        qFuzzyCompare(m_shadow.devicePixelRatio(), dpr))
        return m_shadow;
    const QString key =
        u"mirava-card-shadow-%1x%2@%3"_s.arg(logical.width()).arg(logical.height()).arg(dpr);
    if (QPixmapCache::find(key, &m_shadow))
        return m_shadow;
    const QSize device(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr));
    QImage alpha(device, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter p(&alpha);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        QPainterPath path;
        path.addRoundedRect(QRectF(boxRect().translated(0, shadowOffsetY)), radius, radius);
        p.fillPath(path, QColor(0, 0, 0, 255));
    }
    blurAlpha(alpha, qRound(shadowBlur * dpr));
    QImage tinted(device, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter p(&tinted);
        p.setOpacity(shadowAlpha / 255.0);
        p.drawImage(0, 0, alpha.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    m_shadow = QPixmap::fromImage(tinted);
    m_shadow.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, m_shadow);
    return m_shadow;
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, shadowPixmap());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(theme::color(theme::cardBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, radius, radius);
}

} // namespace mirava
