/*
 * Derives the application's look from one colour scheme. applyApplicationTheme sets the locale,
 * fonts, style, palette and default font for the whole process. pushButtonStyleSheet only returns
 * text and leaves applying it to the caller. The css helpers write colours in style sheet form,
 * and applicationPalette fills the colour roles before overriding some for disabled widgets.
 */
#include "theme/application_theme.h"

#include "theme/fonts.h"
#include "theme/mirava_style.h"
#include "theme/mirava_theme.h"
#include "theme/state_layers.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

namespace mirava::theme {

namespace {

// A colour as a style sheet value.
QString css(const QColor& c) {
    // Opaque colours become #rrggbb. Others carry alpha as a fraction with three decimals: black
    // with alpha 31 gives rgba(0, 0, 0, 0.122).
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(QString::number(c.alphaF(), 'f', 3));
}

QString css(Argb argb) {
    return css(color(argb));
}

QPalette applicationPalette() {
    const ColorScheme& s = scheme();
    QPalette p;
    // Writes three groups, Disabled included. Active and Inactive get the same colour, so a window
    // looks the same when it loses focus, and the roles not overridden below still have a disabled
    // colour.
    const auto setBoth = [&p](QPalette::ColorRole role, const QColor& c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
        p.setColor(QPalette::Disabled, role, c);
    };

    setBoth(QPalette::Window, color(surface));
    setBoth(QPalette::Base, color(surface));
    setBoth(QPalette::AlternateBase, color(s.surfaceContainerLow));
    setBoth(QPalette::WindowText, color(textPrimary));
    setBoth(QPalette::Text, color(textPrimary));
    setBoth(QPalette::ButtonText, color(textPrimary));
    setBoth(QPalette::Button, color(s.surfaceContainerLow));
    setBoth(QPalette::PlaceholderText, color(textSecondary));
    setBoth(QPalette::BrightText, color(s.error));
    setBoth(QPalette::Highlight, color(s.primary));
    setBoth(QPalette::HighlightedText, color(s.onPrimary));
    setBoth(QPalette::Link, color(s.primary));
    setBoth(QPalette::LinkVisited, color(s.onPrimaryContainer));
    setBoth(QPalette::ToolTipBase, color(s.inverseSurface));
    setBoth(QPalette::ToolTipText, color(s.inverseOnSurface));
    setBoth(QPalette::Light, color(s.surfaceContainerLowest));
    setBoth(QPalette::Midlight, color(s.surfaceContainerLow));
    setBoth(QPalette::Mid, color(s.outlineVariant));
    setBoth(QPalette::Dark, color(s.outline));
    setBoth(QPalette::Shadow, color(s.shadow));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The Accent role exists only from Qt 6.6 on, so older versions must not compile this.
    setBoth(QPalette::Accent, color(s.primary));
#endif

    // Material disabled content: onSurface at 38 %; containers at 12 %.
    const QColor disabledText = blend(surface, s.onSurface, 0.38);
    // These have to come after the setBoth calls, which also write the Disabled group and would
    // replace them.
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Button, blend(surface, s.onSurface, 0.12));
    p.setColor(QPalette::Disabled, QPalette::Highlight, blend(surface, s.onSurface, 0.12));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return p;
}

} // namespace

// The plain QPushButton rule sets height, shape and font for each kind of button; the variants
// override only what differs. They are chosen by the "variant" property, or by flat for text
// buttons, and a button with neither stays filled. Qt matches such properties when it polishes a
// widget, so a property changed later needs a new polish to take effect.
QString pushButtonStyleSheet() {
    const ColorScheme& s = scheme();
    // State layers: hover 8 %, pressed 10 % of the content colour.
    const QString filled = css(s.primary);
    const QString filledHover = css(blend(s.primary, s.onPrimary, 0.08));
    const QString filledPressed = css(blend(s.primary, s.onPrimary, 0.10));
    const QString tonal = css(s.secondaryContainer);
    const QString tonalHover = css(blend(s.secondaryContainer, s.onSecondaryContainer, 0.08));
    const QString tonalPressed = css(blend(s.secondaryContainer, s.onSecondaryContainer, 0.10));
    // Outlined and text buttons have no fill to blend with, so their hover and pressed colours are
    // translucent and let the background through.
    const QString textHover = css(withAlpha(s.primary, 0.08));
    const QString textPressed = css(withAlpha(s.primary, 0.10));
    const QString disabledContainer = css(withAlpha(s.onSurface, 0.12));
    const QString disabledContent = css(withAlpha(s.onSurface, 0.38));

    // Order matters in the rules below. A variant's plain rule is as specific as QPushButton:hover
    // and comes later, so it wins; each variant therefore has to restate its own hover, pressed
    // and disabled states. Within a group, :pressed follows :hover because a button pressed by
    // mouse matches both. The radius of 20 is half the height of 40, which rounds the ends fully.
    // The outlined padding is 23 because the 1 px border makes up the 24 of the filled button,
    // keeping both equally wide.
    QString sheet;
    // Filled button (the default QPushButton).
    sheet += QStringLiteral("QPushButton {"
                            " min-height: 40px; max-height: 40px; padding: 0px 24px; border: none;"
                            " border-radius: 20px; background-color: %1; color: %2;"
                            " font-size: 14px; font-weight: 500; }"
                            "QPushButton:hover { background-color: %3; }"
                            "QPushButton:pressed { background-color: %4; }"
                            "QPushButton:disabled { background-color: %5; color: %6; }")
                 .arg(filled, css(s.onPrimary), filledHover, filledPressed, disabledContainer,
                      disabledContent);
    // Tonal button.
    sheet += QStringLiteral(
                 "QPushButton[variant=\"tonal\"] { background-color: %1; color: %2; }"
                 "QPushButton[variant=\"tonal\"]:hover { background-color: %3; }"
                 "QPushButton[variant=\"tonal\"]:pressed { background-color: %4; }"
                 "QPushButton[variant=\"tonal\"]:disabled { background-color: %5; color: %6; }")
                 .arg(tonal, css(s.onSecondaryContainer), tonalHover, tonalPressed,
                      disabledContainer, disabledContent);
    // Outlined button.
    sheet +=
        QStringLiteral(
            "QPushButton[variant=\"outlined\"] {"
            " background-color: transparent; color: %1; border: 1px solid %2; padding: 0px 23px; }"
            "QPushButton[variant=\"outlined\"]:hover { background-color: %3; }"
            "QPushButton[variant=\"outlined\"]:pressed { background-color: %4; }"
            "QPushButton[variant=\"outlined\"]:disabled {"
            " background-color: transparent; color: %5; border-color: %6; }")
            .arg(css(s.primary), css(s.outline), textHover, textPressed, disabledContent,
                 disabledContainer);
    // Text button (also any flat QPushButton).
    sheet += QStringLiteral(
                 "QPushButton[variant=\"text\"], QPushButton[flat=\"true\"] {"
                 " background-color: transparent; color: %1; padding: 0px 12px; }"
                 "QPushButton[variant=\"text\"]:hover, QPushButton[flat=\"true\"]:hover {"
                 " background-color: %2; }"
                 "QPushButton[variant=\"text\"]:pressed, QPushButton[flat=\"true\"]:pressed {"
                 " background-color: %3; }"
                 "QPushButton[variant=\"text\"]:disabled, QPushButton[flat=\"true\"]:disabled {"
                 " background-color: transparent; color: %4; }")
                 .arg(css(s.primary), textHover, textPressed, disabledContent);
    return sheet;
}

// The settings go through static functions; the parameter itself is not used, but asking for it
// means an application object must already exist, as fonts and style need one.
void applyApplicationTheme(QApplication& app) {
    Q_UNUSED(app);
    // Only default-constructed QLocale objects created from here on pick this up, so it belongs
    // before code that formats dates or numbers.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Has to precede the manropeFont call below, so that the family is registered by the time it
    // becomes the default font.
    registerApplicationFonts();
    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new MiravaStyle);
    QApplication::setPalette(applicationPalette());
    QApplication::setFont(manropeFont(14, QFont::Normal));
}

} // namespace mirava::theme
