#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace mirava::theme {

// The interface's icons: Material Icons SVGs bundled in assets/icons (see
// its README), drawn in one colour at whatever size and pixel density they
// are asked for.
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
    Male,
    Female,
};

// Every icon, in declaration order.
QList<Icon> allIcons();

// The icon's name as written in the enum ("ChevronLeft"), for logs and tests.
QString iconName(Icon icon);

// The resource path of the icon's SVG (":/icons/outlined/water_drop.svg").
QString iconResourcePath(Icon icon);

// The icon in `color` on a transparent square of `pixelSize` logical pixels,
// rendered at `devicePixelRatio` (the pixmap is pixelSize × ratio across and
// carries the ratio). A null pixmap when the SVG cannot be read.
QPixmap iconPixmap(Icon icon, const QColor& color, int pixelSize, qreal devicePixelRatio);

// The icon in `color`. It renders afresh for every size and pixel density it
// is drawn at, so it stays sharp on any screen; the disabled mode draws the
// colour at 38 % opacity. `pixelSize` is the size the icon is meant for and
// the one it reports as available.
QIcon makeIcon(Icon icon, const QColor& color, int pixelSize = 24);

} // namespace mirava::theme
