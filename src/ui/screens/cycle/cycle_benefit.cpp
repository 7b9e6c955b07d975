/*
 * Puts an icon in a tinted round badge to the left of a wrapping text. Everything is set in the
 * constructor and there are no setters, so a different icon or text needs a new widget.
 */
#include "screens/cycle/cycle_benefit.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace mirava {

CycleBenefit::CycleBenefit(theme::Icon icon, const QString& text, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    auto* badge = new QLabel(this);
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(theme::makeIcon(icon, theme::color(theme::accent), 20).pixmap(20, 20));
    // The radius is half of the 36-pixel side, which turns the square label into a circle.
    badge->setStyleSheet(QStringLiteral("background-color: rgba(122, 48, 69, 20); "
                                        "border-radius: 18px;"));
    // Aligned to the top, the badge stays by the first lines when the text wraps to a taller
    // block.
    layout->addWidget(badge, 0, Qt::AlignTop);

    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(theme::manropeFont(14, QFont::Medium));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    label->setPalette(palette);
    layout->addWidget(label, 1, Qt::AlignVCenter);
}

} // namespace mirava
