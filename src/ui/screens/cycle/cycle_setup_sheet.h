#pragma once

#include "cycle/cycle_settings.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace mirava {

class OutlinedDropDown;

// The content of the setup sheet: the first day of the last menstruation
// (picked from the last 3650 days up to today), the usual cycle length (21 to
// 45) and period length (2 to 10), "Сохранить" and the lock line. Choices
// change only the sheet; nothing is stored here.
class CycleSetupSheet : public QWidget {
    Q_OBJECT
public:
    // Pre-filled from `initial`, or today, 28 and 5.
    CycleSetupSheet(const std::optional<CycleSettings>& initial, QDate today,
                    QWidget* parent = nullptr);

    // The settings as chosen so far.
    CycleSettings settings() const;

    QPushButton* startRow() const { return m_startRow; }
    OutlinedDropDown* cycleLengthField() const { return m_cycleLength; }
    OutlinedDropDown* periodLengthField() const { return m_periodLength; }
    QPushButton* saveButton() const { return m_save; }

    // Opens the sheet over `host`'s window. Completes with the settings when
    // "Сохранить" is pressed, or none when the sheet is dismissed.
    static QCoro::Task<std::optional<CycleSettings>>
    ask(QPointer<QWidget> host, std::optional<CycleSettings> initial, QDate today);

signals:
    void saveRequested();

private:
    QCoro::Task<> pickStart();
    void showStart();

    QDate m_start;
    QDate m_today;
    QPushButton* m_startRow;
    QLabel* m_startText;
    OutlinedDropDown* m_cycleLength;
    OutlinedDropDown* m_periodLength;
    QPushButton* m_save;
};

} // namespace mirava
