/*
 * Draws the interface's single-colour icons by rendering bundled SVGs and tinting them, either as
 * a one-off pixmap or as a QIcon that renders whenever it is painted. One table ties each Icon to
 * its name and file, and lookups index it directly by enum value, so table and enum must keep the
 * same order. Both routes end in renderTinted, which registers the resources, rasterises the file
 * and recolours it. The QIcon route goes through an icon engine that keeps its rasters in the
 * global QPixmapCache, while iconPixmap renders on every call.
 */
#include "theme/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>

// Resources of a static library are not registered automatically; this must be
// called from outside any namespace.
static void initIconResources() {
    // renderTinted runs this before it opens a file, so callers have no initialisation step to
    // remember.
    Q_INIT_RESOURCE(icons);
}

namespace mirava::theme {

namespace {

struct IconEntry {
    Icon icon;
    const char* name;
    const char* file; // under :/icons, the package's variant folder and icon name
};

// A row's position must equal its enum value, because entry() uses the value as the index. A new
// icon therefore goes in the same place here and in the enum.
constexpr std::array kIcons{
    IconEntry{Icon::Sparkles, "Sparkles", "outlined/auto_awesome"},
    IconEntry{Icon::SparklesFilled, "SparklesFilled", "filled/auto_awesome"},
    IconEntry{Icon::Cards, "Cards", "outlined/style"},
    IconEntry{Icon::Stars, "Stars", "outlined/stars"},
    IconEntry{Icon::Moon, "Moon", "outlined/dark_mode"},
    IconEntry{Icon::HeartOutline, "HeartOutline", "outlined/favorite_border"},
    IconEntry{Icon::HeartFilled, "HeartFilled", "filled/favorite"},
    IconEntry{Icon::Quote, "Quote", "filled/format_quote"},
    IconEntry{Icon::Smile, "Smile", "outlined/mood"},
    IconEntry{Icon::Hanger, "Hanger", "outlined/checkroom"},
    IconEntry{Icon::BookOpen, "BookOpen", "outlined/menu_book"},
    IconEntry{Icon::Shield, "Shield", "outlined/shield"},
    IconEntry{Icon::ShieldFilled, "ShieldFilled", "filled/shield"},
    IconEntry{Icon::WaterDrop, "WaterDrop", "outlined/water_drop"},
    IconEntry{Icon::WaterDropFilled, "WaterDropFilled", "filled/water_drop"},
    IconEntry{Icon::Briefcase, "Briefcase", "outlined/work_outline"},
    IconEntry{Icon::BriefcaseFilled, "BriefcaseFilled", "filled/work"},
    IconEntry{Icon::Circle, "Circle", "outlined/circle"},
    IconEntry{Icon::CircleFilled, "CircleFilled", "filled/circle"},
    IconEntry{Icon::ChatBubble, "ChatBubble", "outlined/chat_bubble_outline"},
    IconEntry{Icon::ChatBubbleFilled, "ChatBubbleFilled", "filled/chat_bubble"},
    IconEntry{Icon::PersonOutline, "PersonOutline", "outlined/person"},
    IconEntry{Icon::PersonFilled, "PersonFilled", "filled/person"},
    IconEntry{Icon::Refresh, "Refresh", "filled/refresh"},
    IconEntry{Icon::Share, "Share", "outlined/share"},
    IconEntry{Icon::Close, "Close", "filled/close"},
    IconEntry{Icon::ChevronLeft, "ChevronLeft", "filled/chevron_left"},
    IconEntry{Icon::ChevronRight, "ChevronRight", "filled/chevron_right"},
    IconEntry{Icon::Calendar, "Calendar", "outlined/calendar_today"},
    IconEntry{Icon::Edit, "Edit", "outlined/edit"},
    IconEntry{Icon::Check, "Check", "filled/check"},
    IconEntry{Icon::Lock, "Lock", "outlined/lock"},
    IconEntry{Icon::Send, "Send", "outlined/send"},
    IconEntry{Icon::Download, "Download", "filled/download"},
    IconEntry{Icon::Copy, "Copy", "outlined/content_copy"},
    IconEntry{Icon::Paste, "Paste", "outlined/content_paste"},
    IconEntry{Icon::Delete, "Delete", "outlined/delete"},
    IconEntry{Icon::ArrowUp, "ArrowUp", "filled/arrow_upward"},
    IconEntry{Icon::BookmarkPlus, "BookmarkPlus", "outlined/bookmark_add"},
    IconEntry{Icon::Bell, "Bell", "outlined/notifications"},
    IconEntry{Icon::Search, "Search", "filled/search"},
    IconEntry{Icon::Plus, "Plus", "filled/add"},
    IconEntry{Icon::Star, "Star", "filled/star"},
    IconEntry{Icon::Forum, "Forum", "outlined/forum"},
    IconEntry{Icon::Block, "Block", "filled/block"},
    IconEntry{Icon::SystemUpdate, "SystemUpdate", "outlined/system_update"},
    IconEntry{Icon::Male, "Male", "filled/male"},
    IconEntry{Icon::Female, "Female", "filled/female"},
};

// The loop finds rows that are swapped or missing in the middle, but a table cut short at the end
// would still pass it. The check on the last row covers that: without the Female row the table
// would end in Male and compilation would fail. Appending an icon after Female means naming the
// new last icon here.
constexpr bool tableMatchesEnum() {
    for (size_t i = 0; i < kIcons.size(); ++i) {
        if (static_cast<size_t>(kIcons[i].icon) != i)
            return false;
    }
    return kIcons.back().icon == Icon::Female;
}
static_assert(tableMatchesEnum(), "kIcons must list every Icon in declaration order");

// An out-of-range value stops at the assertion in debug builds. In release builds it falls back to
// row 0, Sparkles, so the table is not read past its end.
const IconEntry& entry(Icon icon) {
    const auto index = static_cast<size_t>(icon);
    Q_ASSERT(index < kIcons.size());
    return kIcons[index < kIcons.size() ? index : 0];
}

// Multiplies the ink's own alpha, so an ink that is already translucent becomes fainter still when
// disabled.
constexpr qreal disabledOpacity = 0.38;

// The SVG drawn into a `side` × `side` device-pixel image, its shapes filled
// with `color` (the files are single-colour black paths).
QImage renderTinted(const QString& path, const QColor& color, int side) {
    initIconResources();
    QSvgRenderer renderer(path);
    // The null image is the failure signal that both pixmap() and iconPixmap() test for.
    if (!renderer.isValid() || side <= 0)
        return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tint below depends on the alpha being zero
    // wherever the SVG draws nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    // SourceIn keeps the alpha already drawn and multiplies it by the alpha of the new colour, so
    // the fill reaches only the shapes and their smooth edges survive. An edge pixel covered by
    // half, filled with an ink of 38 % alpha, ends at 19 %.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// Renders on demand, so every size and pixel ratio gets its own raster.
class TintedSvgIconEngine : public QIconEngine {
public:
    // The pixel size does not limit rendering; it is only what availableSizes() reports.
    TintedSvgIconEngine(QString path, QColor color, int pixelSize)
        : m_path(std::move(path)), m_color(color), m_pixelSize(pixelSize) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The raster is made in device pixels and then tagged with the ratio, so it maps one to
        // one onto the screen. A 40 × 24 rectangle at ratio 1.5 gives side 24, a 36 × 36 raster
        // and a square placed 8 pixels in from the left.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        QPixmap raster = pixmap(QSize(side, side) * ratio, mode, state);
        raster.setDevicePixelRatio(ratio);
        const QRect square(rect.x() + (rect.width() - side) / 2,
                           rect.y() + (rect.height() - side) / 2, side, side);
        painter->drawPixmap(square, raster);
    }

    // Here `size` counts device pixels. The on/off state is ignored, so a checked icon looks the
    // same as an unchecked one.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QColor ink = m_color;
        if (mode == QIcon::Disabled)
            ink.setAlphaF(float(ink.alphaF() * disabledOpacity));
        // The key holds everything that affects the pixels, including the ink's alpha, so normal
        // and disabled rasters are stored apart. Opaque black at 24 × 24 gives
        // "mirava-icon::/icons/filled/add.svg:ff000000:24x24".
        const QString cacheKey = QStringLiteral("mirava-icon:%1:%2:%3x%4")
                                     .arg(m_path)
                                     .arg(ink.rgba(), 8, 16, QLatin1Char('0'))
                                     .arg(size.width())
                                     .arg(size.height());
        QPixmap cached;
        if (QPixmapCache::find(cacheKey, &cached))
            return cached;
        const int side = std::min(size.width(), size.height());
        const QImage square = renderTinted(m_path, ink, side);
        // A failed render is not cached, so the next request tries the file again.
        if (square.isNull())
            return {};
        // The result has exactly the requested size, with the square icon centred in it instead of
        // stretched.
        QImage centred(size, QImage::Format_ARGB32_Premultiplied);
        centred.fill(Qt::transparent);
        QPainter painter(&centred);
        painter.drawImage((size.width() - side) / 2, (size.height() - side) / 2, square);
        painter.end();
        const QPixmap result = QPixmap::fromImage(centred);
        // The stored pixmap keeps ratio 1. Callers set a ratio on their own copy, which detaches
        // from the shared data.
        QPixmapCache::insert(cacheKey, result);
        return result;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The size is already in device pixels and the scale is only recorded: 48 × 48 at scale 2
        // shows as 24 logical pixels.
        QPixmap result = pixmap(size, mode, state);
        result.setDevicePixelRatio(scale);
        return result;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(m_pixelSize, m_pixelSize)};
    }

    QIconEngine* clone() const override {
        return new TintedSvgIconEngine(m_path, m_color, m_pixelSize);
    }

    QString key() const override { return QStringLiteral("mirava-tinted-svg"); }

private:
    QString m_path;
    QColor m_color;
    int m_pixelSize;
};

} // namespace

QList<Icon> allIcons() {
    QList<Icon> icons;
    icons.reserve(static_cast<qsizetype>(kIcons.size()));
    for (const IconEntry& e : kIcons)
        icons.append(e.icon);
    return icons;
}

QString iconName(Icon icon) {
    return QString::fromLatin1(entry(icon).name);
}

QString iconResourcePath(Icon icon) {
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(entry(icon).file));
}

QPixmap iconPixmap(Icon icon, const QColor& color, int pixelSize, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The product is rounded, so 15 pixels at ratio 1.5 give 22.5 and a side of 23. A ratio so
    // small that the side rounds to 0 ends in a null pixmap.
    const int side = int(std::lround(std::max(1, pixelSize) * ratio));
    const QImage image = renderTinted(iconResourcePath(icon), color, side);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The QIcon owns the engine. The colour is fixed at this point, so an icon in another colour has
// to be made anew.
QIcon makeIcon(Icon icon, const QColor& color, int pixelSize) {
    return QIcon(new TintedSvgIconEngine(iconResourcePath(icon), color, std::max(1, pixelSize)));
}

} // namespace mirava::theme
