#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>

namespace mirava::theme {

// Icons drawn from the bundled Material Design Icons font (webfont 1.6.50, the
// version Debian ships). That release has no separate outline glyph for a few
// pairs; see icons.cpp for the glyph each icon uses.
enum class Icon {
    Sparkles,
    SparklesFilled,
    Cards,
    Stars,
    Moon,
    HeartOutline,
    HeartFilled,
    Quote,
    Smile,
    Hanger,
    BookOpen,
    Shield,
    ShieldFilled,
    WaterDrop,
    WaterDropFilled,
    Briefcase,
    BriefcaseFilled,
    Circle,
    CircleFilled,
    ChatBubble,
    ChatBubbleFilled,
    PersonOutline,
    PersonFilled,
    Refresh,
    Share,
    Close,
    ChevronLeft,
    ChevronRight,
    Calendar,
    Edit,
    Check,
    Lock,
    Send,
    Download,
    Copy,
    Paste,
    Delete,
    ArrowUp,
    BookmarkPlus,
    Bell,
    Search,
    Plus,
    Star,
    Forum,
    Block,
    SystemUpdate,
};

// Every icon, in declaration order.
QList<Icon> allIcons();

// The icon's name as written in the enum ("ChevronLeft"), for logs and tests.
QString iconName(Icon icon);

// The font codepoint of the icon and the one-character string to draw with
// iconFont().
char32_t iconCodepoint(Icon icon);
QString iconGlyph(Icon icon);

// The icon font at `pixelSize` logical pixels (glyphs fill a pixelSize square).
// registerApplicationFonts() must have been called.
QFont iconFont(int pixelSize);

// The glyph painted in `color`, centred in a pixelSize × pixelSize icon, with
// pixmaps at 1x and 2x (device pixel ratio 2) for high-density screens.
QIcon makeIcon(Icon icon, const QColor& color, int pixelSize = 24);

} // namespace mirava::theme
