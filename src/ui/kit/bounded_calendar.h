#pragma once

#include <QCalendarWidget>
#include <QColor>

namespace mirava {

// A month calendar whose days outside [minimumDate, maximumDate] look
// disabled: their numbers are drawn faded on the plain background, the way
// a day that cannot be chosen reads everywhere else in the window. The chosen
// day is a filled circle; with keyboard focus on the days, a ring around it.
class BoundedCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit BoundedCalendar(QWidget* parent = nullptr);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void paintChosen(QPainter* painter, const QRect& rect, QDate date) const;

    QColor m_disabledText;
};

} // namespace mirava
