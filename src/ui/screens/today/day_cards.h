#pragma once

#include "forecast/netvane_daily_horoscope.h"
#include "screens/today/card_pair.h"

class QLabel;

namespace mirava {

class ClampedText;
class ColorDot;
class FittedText;
class NumberFigure;

// The "day" module: the colour of the day on the left (a filled circle in
// the colour of its name, the name shrunk to fit, its meaning) and the
// number of the day on the right (the number in a large serif face beside
// its meaning), two cards of equal width 10 apart.
class DayCards : public CardPair {
    Q_OBJECT
public:
    explicit DayCards(QWidget* parent = nullptr);

    void setForecast(const NetvaneDailyHoroscope& forecast);

    ColorDot* colorDot() const { return dot_; }
    FittedText* colorName() const { return colorName_; }
    ClampedText* colorMeaning() const { return colorMeaning_; }
    QLabel* number() const { return number_; }
    ClampedText* numberMeaning() const { return numberMeaning_; }

private:
    ColorDot* dot_;
    FittedText* colorName_;
    ClampedText* colorMeaning_;
    QLabel* number_;
    ClampedText* numberMeaning_;
    NumberFigure* figure_ = nullptr;
};

} // namespace mirava
