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

QPushButton* styledButton(const QString& text, const QString& style, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFont(theme::manropeFont(14, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(theme::pushButtonStyleSheet() + style);
    return button;
}

} // namespace

QColor scoreColor(int score) {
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
    return theme::Icon::Star;
}

QLabel* careerLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color) {
    auto* label = new QLabel(text);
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

const QString filledStyle = u"QPushButton { background: #7A3045; color: white; border: none;"
                            " border-radius: 20px; padding: 0 18px; }"
                            " QPushButton:disabled { background: #E5DED7; color: #9E9893; }"_s;

QPushButton* filledButton(const QString& text, QWidget* parent) {
    return styledButton(text, filledStyle, parent);
}

void makeFilled(QPushButton* button) {
    button->setStyleSheet(theme::pushButtonStyleSheet() + filledStyle);
    button->setMinimumHeight(40);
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
    content->setAutoFillBackground(false);
    scroll->setMinimumHeight(qMin(content->sizeHint().height(), maxHeight));
    return scroll;
}

QPushButton* tonalButton(const QString& text, QWidget* parent) {
    return styledButton(text,
                        u"QPushButton { background: #F3E4E7; color: #5C2233; border: none;"
                        " border-radius: 20px; padding: 0 18px; }"
                        " QPushButton:disabled { background: #EFEAE5; color: #9E9893; }"_s,
                        parent);
}

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
    return styledButton(text,
                        u"QPushButton { background: transparent; color: #7A3045;"
                        " border: 1px solid #CFC6BE; border-radius: 20px; padding: 0 18px; }"
                        " QPushButton:disabled { color: #B5AEA8; border-color: #E5DED7; }"_s,
                        parent);
}

QWidget* panel(QWidget* content) {
    return new Card(content, 20);
}

} // namespace mirava
