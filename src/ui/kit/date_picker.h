#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class QCalendarWidget;
class QLabel;
class QSpinBox;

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
// date. Names of months and days follow the default locale (Russian); days
// outside the range look disabled. Arrows move the date, PageUp/PageDown the
// month; Enter or a double click confirms. Another month or year, whether
// chosen, typed or paged to, moves the chosen date there at once (the same
// day, or the nearest one the month and range allow), so the header always
// shows what confirming gives. Enter in the typed year keeps that year and
// returns to the days.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelected();
    // Moves the chosen date to the given month, keeping its day where it can.
    void selectInMonth(int year, int month);

    QLabel* m_headline;
    QCalendarWidget* m_calendar;
    QSpinBox* m_yearEdit = nullptr;
};

} // namespace mirava
