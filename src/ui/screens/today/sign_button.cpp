/*
 * Shows a sign as a text button whose icon is drawn from a symbol character. setSign updates the
 * icon, label and accessible name, and has symbolIcon draw again only when the symbol changes.
 */
#include "screens/today/sign_button.h"

#include "accessibility/accessible_marks.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int symbolSize = 22;

// The symbol character painted in the accent colour, sharp at 1x and 2x.
QIcon symbolIcon(const QString& symbol) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(symbolSize * scale, symbolSize * scale);
        // With a ratio of 2 the 44 pixel pixmap still measures 22 in painter coordinates, so the
        // same font and rectangle serve both scales.
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined contents, so it must be cleared before drawing.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font = theme::manropeFont(symbolSize);
        p.setFont(font);
        p.setPen(theme::color(theme::accent));
        p.drawText(QRect(0, 0, symbolSize, symbolSize), Qt::AlignCenter, symbol);
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

SignButton::SignButton(QWidget* parent) : QPushButton(parent) {
    setProperty(theme::kButtonVariantProperty, QStringLiteral("text"));
    setProperty(theme::kButtonLeadingPaddingProperty, 8);
    setIconSize(QSize(symbolSize, symbolSize));
    setCursor(Qt::PointingHandCursor);
    setFont(theme::manropeFont(15, QFont::Bold));
    QPalette colors = palette();
    colors.setColor(QPalette::ButtonText, theme::color(theme::textPrimary));
    setPalette(colors);
}

void SignButton::setSign(const QString& symbol, const QString& title) {
    // The null test lets the first call through even when the symbol is empty and so equals the
    // initial m_symbol.
    if (symbol != m_symbol || icon().isNull()) {
        m_symbol = symbol;
        setIcon(symbolIcon(symbol));
    }
    setText(title);
    accessibility::setName(*this, title);
}

} // namespace mirava
