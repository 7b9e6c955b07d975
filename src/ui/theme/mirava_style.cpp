/*
 * Paints push buttons, text fields, check boxes, scroll bars and tool tips in the theme's colours
 * and hands every other element to Fusion. Qt calls polish() to prepare a widget, asks the size
 * and rectangle methods for its layout, and then calls the draw methods, so measuring and painting
 * must use the same paddings and insets. Drawing reads scheme() afresh each time, whereas the
 * selection colours that polish() writes into a palette stay until it is polished again. Widget
 * properties choose a button's variant and leading padding and mark an editor as bare, meaning
 * without outline or padding.
 */
#include "theme/mirava_style.h"

#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"
#include "theme/state_layers.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>

namespace mirava::theme {

namespace {

constexpr int buttonHeight = 40;
constexpr int fieldMinimumHeight = 40;
constexpr int fieldRadius = 8;
constexpr int scrollBarExtent = 8;
constexpr int scrollBarTrackInset = 2;
constexpr int scrollHandleInset = 1;
constexpr int scrollHandleMinimum = 32;
constexpr int scrollHandleRadius = 3;
constexpr int checkBoxSide = 18;

enum class ButtonVariant { Filled, Tonal, Outlined, Text };

// The order of the tests matters: a flat button is a text button even if its property says
// "tonal". An unset or unknown variant, or a widget that is no QPushButton, counts as filled.
ButtonVariant buttonVariant(const QWidget* widget) {
    const auto* button = qobject_cast<const QPushButton*>(widget);
    if (!button)
        return ButtonVariant::Filled;
    const QString variant = button->property(kButtonVariantProperty).toString();
    if (variant == QLatin1String("text") || button->isFlat())
        return ButtonVariant::Text;
    if (variant == QLatin1String("tonal"))
        return ButtonVariant::Tonal;
    if (variant == QLatin1String("outlined"))
        return ButtonVariant::Outlined;
    return ButtonVariant::Filled;
}

// The space between a button's edge and its content (its outline included).
struct ButtonPadding {
    int leading;
    int trailing;
};

// Used both for the size hint and for placing the label, so the two agree. Only the leading side
// can be overridden, and because validity is tested rather than the value, an explicit 0 is
// honoured.
ButtonPadding buttonPadding(const QWidget* widget) {
    const int side = buttonVariant(widget) == ButtonVariant::Text ? 12 : 24;
    const QVariant leading = widget ? widget->property(kButtonLeadingPaddingProperty) : QVariant();
    return {leading.isValid() ? leading.toInt() : side, side};
}

// An invalid outline colour means that no outline is drawn, and a container with zero alpha is not
// filled.
struct ButtonColors {
    QColor container;
    QColor content;
    QColor outline;
};

ButtonColors buttonColors(const QWidget* widget, QStyle::State state) {
    const ColorScheme& s = scheme();
    const bool enabled = state & QStyle::State_Enabled;
    // A checked button (State_On) looks the same as one held down, and pressed takes precedence
    // over hovered.
    const bool pressed = state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = state & QStyle::State_MouseOver;
    const QColor disabledContainer = withAlpha(s.onSurface, 0.12);
    const QColor disabledContent = withAlpha(s.onSurface, 0.38);
    // Hover 8 %, pressed 10 % of the content colour.
    const auto layered = [&](Argb container, Argb content) {
        return pressed   ? blend(container, content, 0.10)
               : hovered ? blend(container, content, 0.08)
                         : color(container);
    };
    // Outlined and text buttons have no container colour to blend with, so their hover and press
    // feedback is a translucent tint over whatever lies behind them.
    const QColor overlay = pressed   ? withAlpha(s.primary, 0.10)
                           : hovered ? withAlpha(s.primary, 0.08)
                                     : QColor(Qt::transparent);
    switch (buttonVariant(widget)) {
    case ButtonVariant::Filled:
        if (!enabled)
            return {disabledContainer, disabledContent, {}};
        return {layered(s.primary, s.onPrimary), color(s.onPrimary), {}};
    case ButtonVariant::Tonal:
        if (!enabled)
            return {disabledContainer, disabledContent, {}};
        return {layered(s.secondaryContainer, s.onSecondaryContainer),
                color(s.onSecondaryContainer),
                {}};
    case ButtonVariant::Outlined:
        if (!enabled)
            return {Qt::transparent, disabledContent, disabledContainer};
        return {overlay, color(s.primary), color(s.outline)};
    case ButtonVariant::Text:
        // Text buttons are handled after the switch, which also gives the function a return on
        // every path.
        break;
    }
    if (!enabled)
        return {Qt::transparent, disabledContent, {}};
    // A text button may name its own content colour through its palette.
    const bool ownColor = widget && widget->testAttribute(Qt::WA_SetPalette);
    // WA_SetPalette is set by a setPalette() call on the widget itself, so a button that merely
    // inherits its palette keeps the primary colour.
    return {
        overlay, ownColor ? widget->palette().color(QPalette::ButtonText) : color(s.primary), {}};
}

// An unset property converts to false, so editors get the outline and padding unless they opt out.
bool isBare(const QWidget* widget) {
    return widget && widget->property(kBareEditorProperty).toBool();
}

bool isTextEditor(const QWidget* widget) {
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// Qt picks the colour group from the widget's state. Setting one group alone would leave the old
// colour showing in an inactive window or a disabled control.
void setAllGroups(QPalette& palette, QPalette::ColorRole role, const QColor& c) {
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, c);
}

// The outline of a text field for its state.
void drawFieldOutline(QPainter* painter, QRectF rect, const QStyleOption* option,
                      const QWidget* widget) {
    const ColorScheme& s = scheme();
    QColor outline = color(s.outline);
    qreal width = 1;
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    const auto* plain = qobject_cast<const QPlainTextEdit*>(widget);
    const bool readOnly = (line && line->isReadOnly()) || (plain && plain->isReadOnly());
    // The first match wins: disabled, focused, read-only, hovered. A focused read-only field
    // therefore still gets the 2 px primary outline, and a read-only field does not react to the
    // pointer.
    if (!(option->state & QStyle::State_Enabled)) {
        outline = withAlpha(s.onSurface, 0.12);
    } else if (option->state & QStyle::State_HasFocus) {
        outline = color(s.primary);
        width = 2;
    } else if (readOnly) {
        outline = color(s.outlineVariant);
    } else if (option->state & QStyle::State_MouseOver) {
        outline = color(s.onSurface);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(outline, width));
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on its path, so the path moves in by half the width to keep the stroke
    // inside the widget. At width 2 the inset is 1 and the radius 7, which leaves the outer edge
    // at the full radius of 8.
    const qreal half = width / 2;
    painter->drawRoundedRect(rect.adjusted(half, half, -half, -half), fieldRadius - half,
                             fieldRadius - half);
    painter->restore();
}

// A check box as the rest of the design draws choices: an outlined rounded
// square, filled with the accent and a white tick once checked.
void drawCheckBox(QPainter* painter, const QStyleOption& option) {
    const ColorScheme& s = scheme();
    const bool enabled = option.state & QStyle::State_Enabled;
    // A partially checked box is drawn like a checked one, tick included.
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    QRectF box(0, 0, checkBoxSide, checkBoxSide);
    // The indicator area is larger than the box (see pixelMetric), so the box is centred in it.
    box.moveCenter(QRectF(option.rect).center());
    const QColor ink =
        enabled ? color(on ? s.primary : s.onSurfaceVariant) : withAlpha(s.onSurface, 0.38);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawRoundedRect(box, 2, 2);
        QPainterPath tick;
        // The points are fractions of the box, so the tick scales with checkBoxSide. At 18 px it
        // runs from about (4, 9.4) through (7.6, 13) to (14, 5.4).
        tick.moveTo(box.left() + 0.22 * box.width(), box.top() + 0.52 * box.height());
        tick.lineTo(box.left() + 0.42 * box.width(), box.top() + 0.72 * box.height());
        tick.lineTo(box.left() + 0.78 * box.width(), box.top() + 0.30 * box.height());
        painter->setPen(QPen(color(s.onPrimary), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else {
        painter->setPen(QPen(ink, 2));
        painter->setBrush(Qt::NoBrush);
        // The 1 px inset is half the pen width, so the outlined box has the same outer edges as
        // the filled one and does not change size when toggled.
        painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    painter->restore();
}

} // namespace

// The proxy style takes ownership of the Fusion style created here.
MiravaStyle::MiravaStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void MiravaStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    const ColorScheme& s = scheme();
    if (qobject_cast<QPushButton*>(widget)) {
        // Makes Qt repaint the widget when the pointer enters or leaves; without it the hover
        // colours could fail to appear or linger.
        widget->setAttribute(Qt::WA_Hover);
        // Equal minimum and maximum fix the height whatever the layout offers.
        widget->setMinimumHeight(buttonHeight);
        widget->setMaximumHeight(buttonHeight);
        // A font set explicitly before polishing is kept. The call below sets the same attribute,
        // so polishing again leaves the font alone.
        if (!widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(manropeFont(14, QFont::Medium));
    } else if (qobject_cast<QLineEdit*>(widget) || isTextEditor(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        QPalette palette = widget->palette();
        setAllGroups(palette, QPalette::Highlight, color(s.primaryContainer));
        setAllGroups(palette, QPalette::HighlightedText, color(s.onPrimaryContainer));
        // With a transparent base and the viewport's own background fill switched off below, the
        // surface behind a text editor shows through it.
        if (isTextEditor(widget))
            setAllGroups(palette, QPalette::Base, Qt::transparent);
        widget->setPalette(palette);
        // Text editors get no minimum height here; only single-line fields do.
        if (qobject_cast<QLineEdit*>(widget))
            widget->setMinimumHeight(isBare(widget) ? 0 : fieldMinimumHeight);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
            area->viewport()->setAutoFillBackground(false);
            if (isBare(widget))
                area->setFrameShape(QFrame::NoFrame);
        }
    } else if (qobject_cast<QScrollBar*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
    } else if (widget->inherits("QTipLabel")) {
        widget->setFont(manropeFont(12));
        widget->setContentsMargins(7, 3, 7, 3);
    }
}

void MiravaStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButton && button) {
        const ButtonColors colors = buttonColors(widget, option->state);
        const QRectF rect(option->rect);
        // Half the height at most, which gives fully rounded ends: 20 for a 40 px button, and less
        // if the rectangle is lower.
        const qreal radius = qMin<qreal>(buttonHeight / 2.0, rect.height() / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (colors.container.alpha() > 0) {
            QPainterPath shape;
            shape.addRoundedRect(rect, radius, radius);
            painter->fillPath(shape, colors.container);
        }
        if (colors.outline.isValid()) {
            painter->setPen(QPen(colors.outline, 1));
            painter->setBrush(Qt::NoBrush);
            // Half of the 1 px pen, so the outline stays within the button and follows the edge of
            // the fill.
            painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5,
                                     radius - 0.5);
        }
        painter->restore();

        // The option is const, so the label is drawn from a changed copy.
        QStyleOptionButton label(*button);
        const ButtonPadding padding = buttonPadding(widget);
        label.rect = option->rect.adjusted(padding.leading, 0, -padding.trailing, 0);
        // Pressed and checked already show in the container, so the base style gets the label as
        // if the button were at rest.
        label.state &= ~(State_On | State_Sunken);
        // The base style takes the text colour from the palette, so this is how the variant's
        // content colour reaches it, also for a disabled button.
        setAllGroups(label.palette, QPalette::ButtonText, colors.content);
        // Keyboard focus is shown by the application-wide focus ring.
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
        return;
    }
    // Returning even for a bare editor suppresses Fusion's frame as well.
    if (element == CE_ShapedFrame && isTextEditor(widget)) {
        if (!isBare(widget))
            drawFieldOutline(painter, QRectF(option->rect), option, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MiravaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    // Only an outline is painted, with no background, so a line edit shows the surface behind it.
    if (element == PE_PanelLineEdit && qobject_cast<const QLineEdit*>(widget)) {
        if (!isBare(widget))
            drawFieldOutline(painter, QRectF(option->rect), option, widget);
        return;
    }
    if (element == PE_IndicatorCheckBox) {
        drawCheckBox(painter, *option);
        return;
    }
    // Keyboard focus shows as the application-wide ring, in the control's own
    // shape and only while the keyboard is used: no dotted or grey box.
    if (element == PE_FrameFocusRect)
        return;
    if (element == PE_PanelTipLabel) {
        painter->fillRect(option->rect, color(scheme().inverseSurface));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void MiravaStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_ScrollBar && bar) {
        // A transparent track and the handle alone, inset from the sides.
        QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
        handle = bar->orientation == Qt::Vertical
                     ? handle.adjusted(scrollHandleInset, 0, -scrollHandleInset, 0)
                     : handle.adjusted(0, scrollHandleInset, 0, -scrollHandleInset);
        // The handle darkens only when it is itself the active part; hovering over the track
        // leaves it as it is.
        const bool active = (option->activeSubControls & SC_ScrollBarSlider) &&
                            (option->state & (State_MouseOver | State_Sunken));
        const ColorScheme& s = scheme();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(handle), scrollHandleRadius, scrollHandleRadius);
        painter->fillPath(shape, color(active ? s.outline : s.outlineVariant));
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Works along the bar's length for both orientations and turns the result into a rectangle at the
// end. With values 0 to 300, a page step of 100 and a bar 204 px long, the groove is 200 px and
// the handle 200 × 100 / 400 = 50 px. At position 150 the handle starts at 75, leaving 75 px of
// track on either side.
QRect MiravaStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const bool vertical = bar->orientation == Qt::Vertical;
    const QRect groove =
        vertical ? option->rect.adjusted(0, scrollBarTrackInset, 0, -scrollBarTrackInset)
                 : option->rect.adjusted(scrollBarTrackInset, 0, -scrollBarTrackInset, 0);
    const int length = vertical ? groove.height() : groove.width();
    int handleLength = length;
    // With nothing to scroll, the handle keeps the full length of the groove.
    if (bar->maximum != bar->minimum) {
        // 64-bit arithmetic, because both the range and the page step times the length can exceed
        // an int.
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        handleLength = int(qint64(bar->pageStep) * length / (range + bar->pageStep));
        // Long documents would shrink the handle to almost nothing: a range of 9900 with a page
        // step of 100 on 200 px gives 2, raised here to 32. On a bar shorter than 32 px the lower
        // bound drops to its length, as qBound needs its minimum not to exceed its maximum.
        handleLength = qBound(qMin(scrollHandleMinimum, length), handleLength, length);
    }
    // The handle can travel only the groove's length minus its own, so at the maximum it ends
    // exactly at the groove's end.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              length - handleLength, bar->upsideDown);
    const auto span = [&](int from, int size) {
        return vertical ? QRect(groove.left(), groove.top() + from, groove.width(), size)
                        : QRect(groove.left() + from, groove.top(), size, groove.height());
    };
    switch (subControl) {
    case SC_ScrollBarSlider:
        return span(start, handleLength);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarAddPage:
        return span(start + handleLength, length - start - handleLength);
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSubLine:
    // Empty rectangles leave the arrow buttons no room and nothing to click, and the groove takes
    // the whole bar.
    case SC_ScrollBarAddLine:
        return {};
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

QRect MiravaStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const {
    if (element == SE_LineEditContents && qobject_cast<const QLineEdit*>(widget)) {
        // Inside a 1 px outline and 15 px of padding (the 2 px focus outline
        // takes one from the padding, so the text stays put).
        return isBare(widget) ? option->rect : option->rect.adjusted(16, 1, -16, -1);
    }
    if (element == SE_ShapedFrameContents && isTextEditor(widget)) {
        // The inset keeps the text clear of the outline that drawControl paints in the same frame.
        return isBare(widget) ? option->rect : option->rect.adjusted(12, 8, -12, -8);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize MiravaStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& contents, const QWidget* widget) const {
    // The height is fixed whatever the content. A label 60 px wide makes a filled button 108 px
    // wide and a text button 84 px.
    if (type == CT_PushButton && qobject_cast<const QPushButton*>(widget)) {
        const ButtonPadding padding = buttonPadding(widget);
        return {contents.width() + padding.leading + padding.trailing, buttonHeight};
    }
    if (type == CT_LineEdit && qobject_cast<const QLineEdit*>(widget))
        return isBare(widget) ? contents
                              : (contents + QSize(32, 2)).expandedTo({0, fieldMinimumHeight});
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int MiravaStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
    case PM_ScrollBarExtent:
        return scrollBarExtent;
    case PM_ScrollBarSliderMin:
        return scrollHandleMinimum;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Leaves 3 px free on each side of the 18 px box.
        return checkBoxSide + 6;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        // Keeps the label from moving when a button is pressed.
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

} // namespace mirava::theme
