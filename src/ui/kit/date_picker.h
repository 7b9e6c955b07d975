#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;

namespace mirava {

struct DatePickerOptions {
    QDate first;
    QDate last;
    QDate initial; // moved into [first, last]
    QString helpText = QStringLiteral("Выберите дату");
    QString cancelText = QStringLiteral("Отмена");
    QString confirmText = QStringLiteral("ОК");
};

// A month calendar limited to [first, last] under the help text and the chosen
// date. Names of months and days follow the default locale (Russian). Arrows
// move the date, PageUp/PageDown the month; Enter or a double click confirms.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(const DatePickerOptions& options, QWidget* parent = nullptr);

    QDate selectedDate() const;
    // Out-of-range dates are moved to the nearest end of the range.
    void setSelectedDate(QDate date);
    QCalendarWidget* calendar() const { return m_calendar; }

    // Shows the picker in a modal dialog over `host`'s window. Completes with
    // the chosen date, or nothing when cancelled.
    static QCoro::Task<std::optional<QDate>> pick(QWidget* host, DatePickerOptions options);

signals:
    // Enter or a double click on a day.
    void activated(QDate date);

private:
    void showSelected();

    QLabel* m_headline;
    QCalendarWidget* m_calendar;
};

} // namespace mirava
