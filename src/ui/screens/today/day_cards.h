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

    ColorDot* colorDot() const { return m_dot; }
    FittedText* colorName() const { return m_colorName; }
    ClampedText* colorMeaning() const { return m_colorMeaning; }
    QLabel* number() const { return m_number; }
    ClampedText* numberMeaning() const { return m_numberMeaning; }

private:
    ColorDot* m_dot;
    FittedText* m_colorName;
    ClampedText* m_colorMeaning;
    QLabel* m_number;
    ClampedText* m_numberMeaning;
    NumberFigure* m_figure = nullptr;
};

} // namespace mirava
