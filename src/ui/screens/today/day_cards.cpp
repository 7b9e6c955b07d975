#include "screens/today/day_cards.h"

#include "forecast/color_for_name.h"
#include "kit/section_label.h"
#include "screens/today/clamped_text.h"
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
    return new ClampedText(0, theme::manropeFont(12), theme::textSecondary);
}

} // namespace

DayCards::DayCards(QWidget* parent)
    : CardPair(new Card(new QWidget, dayCardPadding), new Card(new QWidget, dayCardPadding), 10,
               parent),
      dot_(new ColorDot(40)),
      colorName_(new FittedText(theme::manropeFont(17, QFont::Bold), theme::textPrimary)),
      colorMeaning_(smallGreyText()), number_(new QLabel), numberMeaning_(smallGreyText()) {
    setObjectName(u"dayCards"_s);
    left()->setObjectName(u"colorOfDayCard"_s);
    right()->setObjectName(u"numberOfDayCard"_s);

    QBoxLayout* colorColumn = today_style::column(left()->child(), 0);
    colorColumn->addWidget(new SectionLabel(u"ЦВЕТ ДНЯ"_s));
    colorColumn->addSpacing(12);
    auto* swatch = new QWidget;
    QBoxLayout* swatchRow = today_style::row(swatch, 10);
    swatchRow->addWidget(dot_);
    swatchRow->addWidget(colorName_, 1, Qt::AlignVCenter);
    colorColumn->addWidget(swatch);
    colorColumn->addSpacing(10);
    colorColumn->addWidget(colorMeaning_);
    colorColumn->addStretch(1);

    QBoxLayout* numberColumn = today_style::column(right()->child(), 0);
    numberColumn->addWidget(new SectionLabel(u"ЧИСЛО ДНЯ"_s));
    numberColumn->addSpacing(8);
    number_->setFont(theme::serifFont(40));
    number_->setTextFormat(Qt::PlainText);
    QPalette accent = number_->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    number_->setPalette(accent);
    figure_ = new NumberFigure(number_, numberMeaning_);
    numberColumn->addWidget(figure_);
    numberColumn->addStretch(1);
}

void DayCards::setForecast(const NetvaneDailyHoroscope& forecast) {
    dot_->setColor(QColor::fromRgba(colorForName(forecast.color)));
    colorName_->setText(forecast.color);
    colorMeaning_->setText(forecast.colorMeaning);
    number_->setText(QString::number(forecast.number));
    numberMeaning_->setText(forecast.numberMeaning);
    figure_->refresh();
}

} // namespace mirava
