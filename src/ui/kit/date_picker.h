#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>
#include <optional>

class QAbstractItemView;
class QCalendarWidget;
class QLabel;
class QSpinBox;

namespace mirava {

class TextField;

struct DatePickerOptions {
    QDate first;
    QDate last;
    QDate initial; // moved into [first, last]
    QString helpText = QStringLiteral("Выберите дату");
    QString cancelText = QStringLiteral("Отмена");
    QString confirmText = QStringLiteral("ОК");
};

// A month calendar limited to [first, last] under the help text, the chosen
// date and a field to type it in. Names of months and days follow the default
// locale (Russian); days outside the range look disabled. Arrows move the
// date, PageUp/PageDown the month; Enter or a double click confirms. Another
// month or year, whether chosen, typed or paged to, moves the chosen date
// there at once (the same day, or the nearest one the month and range allow),
// so the header always shows what confirming gives. Enter in the typed year
// keeps that year and returns to the days.
//
// The field shows the chosen date as "ДД.ММ.ГГГГ". A date typed there (digits
// typed on the days go there too) is chosen as soon as it reads as a day of
// the range; one that can't be taken says why under the field and can't be
// confirmed, so the picker never gives a date other than the one typed.
class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(const DatePickerOptions& options, QWidget* parent = nullptr);

    QDate selectedDate() const;
    // Out-of-range dates are moved to the nearest end of the range.
    void setSelectedDate(QDate date);
    QCalendarWidget* calendar() const { return m_calendar; }
    TextField* typedField() const { return m_typed; }
    // The message under the field; empty when the typed date can be taken.
    QString typedProblem() const;

    // The date confirming gives: the chosen one, or nothing when the field
    // holds a date that can't be taken; then the field says why and takes
    // the focus.
    std::optional<QDate> confirmedDate();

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
    void readTyped();
    void showProblem(const QString& message);
    // Moves the chosen date to the given month, keeping its day where it can.
    void selectInMonth(int year, int month);

    QLabel* m_headline;
    QCalendarWidget* m_calendar;
    QAbstractItemView* m_days = nullptr;
    TextField* m_typed;
    QLabel* m_problem;
    QSpinBox* m_yearEdit = nullptr;
    bool m_readingTyped = false;
};

} // namespace mirava
