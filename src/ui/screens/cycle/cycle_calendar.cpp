/*
 * Builds a month grid of day cells under a row of weekday labels and positions them by hand,
 * without a layout. setMonth replaces all the cells, asking the cycle settings for each day's
 * phase, and placeChildren sets the geometry after that and on each resize. The height follows
 * from the width and the number of weeks, so both the size hints and the layout go through
 * heightForWidth.
 */
#include "screens/cycle/cycle_calendar.h"

#include "screens/cycle/cycle_day_cell.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QLabel>

namespace mirava {

namespace {

constexpr int columns = 7;
constexpr int headerHeight = 22;
constexpr int headerGap = 6;

} // namespace

CycleCalendar::CycleCalendar(QDate month, CycleSettings settings, QDate today, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    const QStringList names = {QStringLiteral("ПН"), QStringLiteral("ВТ"), QStringLiteral("СР"),
                               QStringLiteral("ЧТ"), QStringLiteral("ПТ"), QStringLiteral("СБ"),
                               QStringLiteral("ВС")};
    for (const QString& name : names) {
        auto* label = new QLabel(name, this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(theme::manropeFont(11, QFont::Bold));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
        label->setPalette(palette);
        m_header.append(label);
    }
    // The seven header labels must exist by now, because setMonth ends in placeChildren, which
    // indexes them.
    setMonth(month, today);
}

void CycleCalendar::setMonth(QDate month, QDate today) {
    m_month = QDate(month.year(), month.month(), 1);
    // The old cells are deleted at once, so the list is cleared before anything can reach the
    // dangling pointers.
    qDeleteAll(m_cells);
    m_cells.clear();
    // dayOfWeek is 1 for Monday, so this counts the empty places before the 1st: a Thursday start
    // gives 3.
    const int leading = m_month.dayOfWeek() - 1;
    const int daysInMonth = m_month.daysInMonth();
    // Rounds up to whole weeks: 3 empty places and 30 days give (33 + 6) / 7 * 7 = 35 cells, or
    // five rows.
    const int cellCount = (leading + daysInMonth + 6) / columns * columns;
    for (int i = 0; i < cellCount; ++i) {
        const int number = i + 1 - leading;
        CycleDayCell* cell = nullptr;
        if (number < 1 || number > daysInMonth) {
            cell = new CycleDayCell(this);
        } else {
            const QDate date(m_month.year(), m_month.month(), number);
            cell = new CycleDayCell(date, m_settings.phaseOn(date), date == today, this);
        }
        // A child added to a parent that is already visible stays hidden until shown.
        cell->show();
        m_cells.append(cell);
    }
    // New cells have no geometry yet, and no resize event follows if the calendar keeps its size.
    placeChildren();
    // The number of weeks can differ between months, so the parent layout has to ask for the
    // height again.
    updateGeometry();
}

int CycleCalendar::rowCount() const {
    return int(m_cells.size()) / columns;
}

int CycleCalendar::cellSide(int width) {
    return qMin(width / columns, maximumCellSide);
}

int CycleCalendar::heightForWidth(int width) const {
    return headerHeight + headerGap + rowCount() * cellSide(width);
}

QSize CycleCalendar::sizeHint() const {
    const int width = 7 * 44;
    return {width, heightForWidth(width)};
}

QSize CycleCalendar::minimumSizeHint() const {
    const int width = 7 * 28;
    return {width, heightForWidth(width)};
}

void CycleCalendar::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void CycleCalendar::placeChildren() {
    const int side = cellSide(width());
    // Splits what the whole-pixel division and the cell limit leave over: 700 wide gives cells of
    // 60 and a left margin of 140.
    const int left = (width() - side * columns) / 2;
    for (int column = 0; column < columns; ++column)
        m_header[column]->setGeometry(left + column * side, 0, side, headerHeight);
    for (int i = 0; i < m_cells.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        m_cells[i]->setGeometry(left + column * side, headerHeight + headerGap + row * side, side,
                                side);
    }
}

} // namespace mirava
