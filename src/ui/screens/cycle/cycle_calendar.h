#pragma once

#include "cycle/cycle_settings.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QLabel;

namespace mirava {

class CycleDayCell;

// A month of the cycle: a header row "ПН" … "ВС" and whole weeks of square
// cells, Monday first, each day coloured by its phase and today ringed. The
// cells share the width up to maximumCellSide each; a wider calendar centres
// the grid.
class CycleCalendar : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumCellSide = 60;
    static constexpr int maximumWidth = 7 * maximumCellSide;

    CycleCalendar(QDate month, CycleSettings settings, QDate today, QWidget* parent = nullptr);

    // Shows another month; `month` may be any day of it.
    void setMonth(QDate month, QDate today);
    QDate month() const { return m_month; }
    // Every cell, empty ones included, row by row.
    const QList<CycleDayCell*>& cells() const { return m_cells; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowCount() const;
    static int cellSide(int width);
    void placeChildren();

    CycleSettings m_settings;
    QDate m_month;
    QList<QLabel*> m_header;
    QList<CycleDayCell*> m_cells;
};

} // namespace mirava
