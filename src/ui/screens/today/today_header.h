#pragma once

#include <QWidget>

namespace mirava {

class BodyText;
class EditorialLabel;

// The top of the Today screen: the greeting in the headline style (28) with
// the date under it in small grey text, and the logo in a 52 × 52 circle on
// the right.
class TodayHeader : public QWidget {
    Q_OBJECT
public:
    explicit TodayHeader(QWidget* parent = nullptr);

    void setTexts(const QString& greeting, const QString& date);
    QString greeting() const;
    QString date() const;

private:
    EditorialLabel* m_greeting;
    BodyText* m_date;
};

} // namespace mirava
