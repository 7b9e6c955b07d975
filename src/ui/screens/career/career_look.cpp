/*
 * Supplies the career screen's shared look: score colours, stage icons, labels, buttons and scroll
 * areas. The three button builders differ only in the variant name they pass to one helper, and
 * `makeFilled` brings a button made elsewhere to the filled variant.
 */
#include "screens/career/career_look.h"

#include "kit/card.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

const QString habrCareerHost = u"career.habr.com"_s;

// A button of the application's kind `variant` (empty: filled), painted by
// the application style in every state, so its text stays readable hovered,
// pressed, focused and disabled alike.
QPushButton* styledButton(const QString& text, const QString& variant, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(theme::manropeFont(14, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    if (!variant.isEmpty())
        button->setProperty(theme::kButtonVariantProperty, variant);
    return button;
}

} // namespace

QColor scoreColor(int score) {
    // Both bounds are inclusive: 70 is a strong match, 69 and 45 are fair, and 44 is secondary.
    if (score >= 70)
        return career_colors::strongMatch;
    if (score >= 45)
        return career_colors::fairMatch;
    return career_colors::secondary;
}

bool isHabrCareerAddress(const QString& address) {
    return address.contains(habrCareerHost, Qt::CaseInsensitive);
}

theme::Icon stageIcon(VacancyStage stage) {
    switch (stage) {
    case VacancyStage::favorite:
        return theme::Icon::Star;
    case VacancyStage::applied:
        return theme::Icon::Send;
    case VacancyStage::interview:
        return theme::Icon::Forum;
    case VacancyStage::rejected:
        return theme::Icon::Block;
    }
    // Reached only by a value outside the listed stages; with no default label, a compiler can
    // warn when a new stage is not handled.
    return theme::Icon::Star;
}

QLabel* careerLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color) {
    auto* label = new QLabel(text);
    // QLabel would otherwise guess the format and render text that looks like HTML instead of
    // showing it as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(theme::manropeFont(pixelSize, weight));
    setLabelColor(label, color);
    return label;
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

QPushButton* filledButton(const QString& text, QWidget* parent) {
    return styledButton(text, QString(), parent);
}

void makeFilled(QPushButton* button) {
    button->setStyleSheet(QString());
    // Setting an invalid QVariant removes the dynamic property, and no variant means filled. The
    // style sheet is cleared as well because it would take precedence over the application style.
    button->setProperty(theme::kButtonVariantProperty, QVariant());
    button->setFlat(false);
}

QWidget* scrollingContent(QWidget* content, int maxHeight) {
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls inside; the area itself shows no focus.
    scroll->setFocusPolicy(Qt::ClickFocus);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow `setWidget`, which turns this property on for the content; otherwise the content
    // would paint its own background.
    content->setAutoFillBackground(false);
    // Short content gets its full height and long content scrolls: under a limit of 460, a hint of
    // 300 gives 300 and a hint of 700 gives 460.
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), maxHeight));
    return scroll;
}

QPushButton* tonalButton(const QString& text, QWidget* parent) {
    return styledButton(text, u"tonal"_s, parent);
}

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
    return styledButton(text, u"outlined"_s, parent);
}

QWidget* panel(QWidget* content) {
    return new Card(content, 20);
}

} // namespace mirava
