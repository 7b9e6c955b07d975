#include "theme/icons.h"

#include "theme/fonts.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace mirava::theme {

namespace {

struct IconEntry {
    Icon icon;
    const char* name;
    char32_t codepoint;
    const char* mdiName; // the glyph's name in materialdesignicons.css 1.6.50
};

// Codepoints from /usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css
// (the same font file as assets/fonts/materialdesignicons-webfont.ttf).
constexpr std::array kIcons{
    IconEntry{Icon::Sparkles, "Sparkles", 0xF068, "auto-fix"}, // no outline sparkles in 1.6.50
    IconEntry{Icon::SparklesFilled, "SparklesFilled", 0xF068, "auto-fix"},
    IconEntry{Icon::Cards, "Cards", 0xF63A, "cards-playing-outline"},
    IconEntry{Icon::Stars, "Stars", 0xF4D2, "star-outline"},
    IconEntry{Icon::Moon, "Moon", 0xF0DC, "brightness-3"}, // a crescent moon
    IconEntry{Icon::HeartOutline, "HeartOutline", 0xF2D5, "heart-outline"},
    IconEntry{Icon::HeartFilled, "HeartFilled", 0xF2D1, "heart"},
    IconEntry{Icon::Quote, "Quote", 0xF27E, "format-quote"},
    IconEntry{Icon::Smile, "Smile", 0xF1F2, "emoticon"},
    IconEntry{Icon::Hanger, "Hanger", 0xF2C8, "hanger"},
    IconEntry{Icon::BookOpen, "BookOpen", 0xF0BE, "book-open-variant"},
    IconEntry{Icon::Shield, "Shield", 0xF499, "shield-outline"},
    IconEntry{Icon::ShieldFilled, "ShieldFilled", 0xF498, "shield"},
    IconEntry{Icon::WaterDrop, "WaterDrop", 0xF5CC, "opacity"}, // no plain outline drop in 1.6.50
    IconEntry{Icon::WaterDropFilled, "WaterDropFilled", 0xF58C, "water"},
    IconEntry{Icon::Briefcase, "Briefcase", 0xF587,
              "wallet-travel"}, // no briefcase-outline in 1.6.50
    IconEntry{Icon::BriefcaseFilled, "BriefcaseFilled", 0xF0D6, "briefcase"},
    IconEntry{Icon::Circle, "Circle", 0xF130, "checkbox-blank-circle-outline"},
    IconEntry{Icon::CircleFilled, "CircleFilled", 0xF12F, "checkbox-blank-circle"},
    IconEntry{Icon::ChatBubble, "ChatBubble", 0xF365, "message-outline"},
    IconEntry{Icon::ChatBubbleFilled, "ChatBubbleFilled", 0xF361, "message"},
    IconEntry{Icon::PersonOutline, "PersonOutline", 0xF013, "account-outline"},
    IconEntry{Icon::PersonFilled, "PersonFilled", 0xF004, "account"},
    IconEntry{Icon::Refresh, "Refresh", 0xF450, "refresh"},
    IconEntry{Icon::Share, "Share", 0xF497, "share-variant"},
    IconEntry{Icon::Close, "Close", 0xF156, "close"},
    IconEntry{Icon::ChevronLeft, "ChevronLeft", 0xF141, "chevron-left"},
    IconEntry{Icon::ChevronRight, "ChevronRight", 0xF142, "chevron-right"},
    IconEntry{Icon::Calendar, "Calendar", 0xF0EE, "calendar-blank"},
    IconEntry{Icon::Edit, "Edit", 0xF3EB, "pencil"},
    IconEntry{Icon::Check, "Check", 0xF12C, "check"},
    IconEntry{Icon::Lock, "Lock", 0xF341, "lock-outline"},
    IconEntry{Icon::Send, "Send", 0xF48A, "send"},
    IconEntry{Icon::Download, "Download", 0xF1DA, "download"},
    IconEntry{Icon::Copy, "Copy", 0xF18F, "content-copy"},
    IconEntry{Icon::Paste, "Paste", 0xF192, "content-paste"},
    IconEntry{Icon::Delete, "Delete", 0xF1C0, "delete"},
    IconEntry{Icon::ArrowUp, "ArrowUp", 0xF05D, "arrow-up"},
    IconEntry{Icon::BookmarkPlus, "BookmarkPlus", 0xF0C4, "bookmark-plus-outline"},
    IconEntry{Icon::Bell, "Bell", 0xF09C, "bell-outline"},
    IconEntry{Icon::Search, "Search", 0xF349, "magnify"},
    IconEntry{Icon::Plus, "Plus", 0xF415, "plus"},
    IconEntry{Icon::Star, "Star", 0xF4CE, "star"},
    IconEntry{Icon::Forum, "Forum", 0xF28C, "forum"},
    IconEntry{Icon::Block, "Block", 0xF0AD, "block-helper"},
    // 1.6.50 has no phone with an arrow; a bold down arrow in a ring stands in.
    IconEntry{Icon::SystemUpdate, "SystemUpdate", 0xF048, "arrow-down-bold-circle-outline"},
};

constexpr bool tableMatchesEnum() {
    for (size_t i = 0; i < kIcons.size(); ++i) {
        if (static_cast<size_t>(kIcons[i].icon) != i)
            return false;
    }
    return kIcons.back().icon == Icon::SystemUpdate;
}
static_assert(tableMatchesEnum(), "kIcons must list every Icon in declaration order");

const IconEntry& entry(Icon icon) {
    const auto index = static_cast<size_t>(icon);
    Q_ASSERT(index < kIcons.size());
    return kIcons[index < kIcons.size() ? index : 0];
}

QPixmap paintGlyph(Icon icon, const QColor& color, int pixelSize, int scale) {
    QPixmap pixmap(pixelSize * scale, pixelSize * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(iconFont(pixelSize));
    painter.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, iconGlyph(icon));
    return pixmap;
}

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

char32_t iconCodepoint(Icon icon) {
    return entry(icon).codepoint;
}

QString iconGlyph(Icon icon) {
    const char32_t codepoint = iconCodepoint(icon);
    return QString::fromUcs4(&codepoint, 1);
}

QFont iconFont(int pixelSize) {
    QFont font(QString::fromLatin1(kIconFamily));
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QIcon makeIcon(Icon icon, const QColor& color, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    QIcon result;
    result.addPixmap(paintGlyph(icon, color, pixelSize, 1));
    result.addPixmap(paintGlyph(icon, color, pixelSize, 2));
    return result;
}

} // namespace mirava::theme
