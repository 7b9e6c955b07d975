/*
 * Fills the two halves of a card pair with the colour and the number of the day. The constructor
 * builds both columns with empty texts, and setForecast() puts all values in and then refreshes
 * the number figure. Both cards get the height of the taller one, so each column ends in a stretch
 * that keeps its content at the top.
 */
#include "screens/today/day_cards.h"

#include "forecast/color_for_name.h"
#include "kit/clamped_text.h"
#include "kit/section_label.h"
#include "screens/today/color_dot.h"
#include "screens/today/fitted_text.h"
#include "screens/today/number_figure.h"
#include "screens/today/today_style.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int dayCardPadding = 16;

// The meanings may hold words longer than the narrow cards are wide; they
// break instead of being cut off.
ClampedText* smallGreyText() {
    return new ClampedText(0, theme::manropeFont(12), theme::color(theme::textSecondary));
}

} // namespace

// The base class is built first, so left() and right() already hold their cards, each with an
// empty child widget, when the body fills them.
DayCards::DayCards(QWidget* parent)
    : CardPair(new Card(new QWidget, dayCardPadding), new Card(new QWidget, dayCardPadding), 10,
               parent),
      m_dot(new ColorDot(40)),
      m_colorName(new FittedText(theme::manropeFont(17, QFont::Bold), theme::textPrimary)),
      m_colorMeaning(smallGreyText()), m_number(new QLabel), m_numberMeaning(smallGreyText()) {
    setObjectName(u"dayCards"_s);
    left()->setObjectName(u"colorOfDayCard"_s);
    right()->setObjectName(u"numberOfDayCard"_s);

    QBoxLayout* colorColumn = today_style::column(left()->child(), 0);
    colorColumn->addWidget(new SectionLabel(u"ЦВЕТ ДНЯ"_s));
    colorColumn->addSpacing(12);
    auto* swatch = new QWidget;
    QBoxLayout* swatchRow = today_style::row(swatch, 10);
    swatchRow->addWidget(m_dot);
    // The name takes the width left beside the dot, and this is the space its text has to fit
    // into.
    swatchRow->addWidget(m_colorName, 1, Qt::AlignVCenter);
    colorColumn->addWidget(swatch);
    colorColumn->addSpacing(10);
    colorColumn->addWidget(m_colorMeaning);
    // Takes up the extra height when the number card is the taller one; otherwise the rows would
    // spread apart.
    colorColumn->addStretch(1);

    QBoxLayout* numberColumn = today_style::column(right()->child(), 0);
    numberColumn->addWidget(new SectionLabel(u"ЧИСЛО ДНЯ"_s));
    numberColumn->addSpacing(8);
    m_number->setFont(theme::serifFont(40));
    m_number->setTextFormat(Qt::PlainText);
    QPalette accent = m_number->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    m_number->setPalette(accent);
    // Created here rather than in the initializer list because it combines the number and its
    // meaning, which must exist and should have their font set first.
    m_figure = new NumberFigure(m_number, m_numberMeaning);
    numberColumn->addWidget(m_figure);
    numberColumn->addStretch(1);
}

void DayCards::setForecast(const NetvaneDailyHoroscope& forecast) {
    // The swatch colour is looked up from the same name that is shown beside it. fromRgba() keeps
    // the alpha channel, which the QColor constructor taking a QRgb would ignore.
    m_dot->setColor(QColor::fromRgba(colorForName(forecast.color)));
    m_colorName->setText(forecast.color);
    m_colorMeaning->setText(forecast.colorMeaning);
    m_number->setText(QString::number(forecast.number));
    m_numberMeaning->setText(forecast.numberMeaning);
    // Must come last: the figure arranges the number and its meaning together, so both new texts
    // have to be in place.
    m_figure->refresh();
}

} // namespace mirava
