/*
 * Keeps a headline, a typed field and a calendar on one date, with the calendar holding the chosen
 * date and the allowed range. A selection in the calendar runs showSelected, which rewrites the
 * headline and the field; typing runs readTyped, which moves the calendar while m_readingTyped
 * keeps the field from being rewritten. Turning the month or year goes through selectInMonth, so
 * the selection follows the page. Confirming goes by the typed text, not by the calendar, and pick
 * wraps all this in a dialog that is awaited.
 */
#include "kit/date_picker.h"

#include "kit/bounded_calendar.h"
#include "kit/focus_ring.h"
#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "text/typed_date.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// The month's bar and seven rows (the day names and six weeks) of about 38.
constexpr int calendarMinimumHeight = 320;
// The style sheet gives the year box at least 32 of content, margins of 2 above and below and,
// when focused, borders of 2: 40 in all, which has to fit in the bar.
constexpr int navigationBarHeight = 44;

} // namespace

// The order matters near the end: the range is set first, then the signals are connected, and the
// initial date comes last, because setSelectedDate clamps to the range.
DatePicker::DatePicker(const DatePickerOptions& options, QWidget* parent)
    : QWidget(parent), m_headline(new QLabel(this)), m_calendar(new BoundedCalendar(this)),
      m_typed(new TextField(u"Дата"_s, this)), m_problem(new QLabel(this)) {
    const ColorScheme& s = theme::scheme();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* help = new QLabel(options.helpText, this);
    help->setFont(theme::textStyleFont(theme::TextStyle::LabelMedium));
    QPalette helpPalette = help->palette();
    helpPalette.setColor(QPalette::WindowText, theme::color(s.onSurfaceVariant));
    help->setPalette(helpPalette);
    help->setWordWrap(true);
    layout->addWidget(help);

    m_headline->setFont(theme::textStyleFont(theme::TextStyle::HeadlineMedium));
    QPalette headlinePalette = m_headline->palette();
    headlinePalette.setColor(QPalette::WindowText, theme::color(s.onSurface));
    m_headline->setPalette(headlinePalette);
    layout->addWidget(m_headline);

    m_typed->setObjectName(u"typedDate"_s);
    m_typed->setHint(u"ДД.ММ.ГГГГ"_s);
    layout->addWidget(m_typed);
    m_problem->setObjectName(u"typedDateProblem"_s);
    m_problem->setFont(theme::textStyleFont(theme::TextStyle::BodySmall));
    QPalette problemPalette = m_problem->palette();
    problemPalette.setColor(QPalette::WindowText, theme::color(s.error));
    m_problem->setPalette(problemPalette);
    m_problem->setWordWrap(true);
    // The line keeps its place while empty: a message never pushes the days
    // out of a dialog already laid out.
    m_problem->setMinimumHeight(m_problem->fontMetrics().lineSpacing());
    layout->addWidget(m_problem);

    m_calendar->setLocale(QLocale());
    // Qt's own typing on the days reads some entries as other dates; digits
    // typed there go to the field above instead.
    m_calendar->setDateEditEnabled(false);
    m_calendar->setFont(theme::textStyleFont(theme::TextStyle::BodyMedium));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_calendar->setAccessibleName(options.helpText);
    // Qt paints Saturdays and Sundays red unless they are given a format of their own.
    QTextCharFormat weekend;
    weekend.setForeground(theme::color(s.onSurface));
    m_calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    m_calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QPalette calendarPalette = m_calendar->palette();
    calendarPalette.setColor(QPalette::Highlight, theme::color(s.primary));
    calendarPalette.setColor(QPalette::HighlightedText, theme::color(s.onPrimary));
    m_calendar->setPalette(calendarPalette);
    const QString primary = theme::color(s.primary).name();
    // The numbers follow the order of the arguments, from %1 for onSurfaceVariant to %6 for
    // outline, so a colour put in between shifts all those after it. The names starting with
    // qt_calendar_ are those Qt gives to the calendar's inner widgets.
    m_calendar->setStyleSheet(
        u"QCalendarWidget QWidget#qt_calendar_navigationbar { background-color: %3; }"
        " QCalendarWidget QToolButton { color: %1; background: transparent; border: none;"
        " padding: 4px 8px; font-weight: 600; }"
        " QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }"
        " QCalendarWidget QToolButton:hover, QCalendarWidget QToolButton:focus"
        " { background: %2; border-radius: 16px; }"
        " QCalendarWidget QSpinBox { color: %1; background: %3; font-weight: 600;"
        " min-width: 64px; min-height: 32px; padding: 0 8px; margin: 2px 0;"
        " border: 1px solid %6; border-radius: 8px; }"
        " QCalendarWidget QSpinBox:focus { border: 2px solid %4; }"
        " QCalendarWidget QSpinBox::up-button, QCalendarWidget QSpinBox::down-button"
        " { width: 0; border: none; }"
        " QCalendarWidget QAbstractItemView { background-color: %3;"
        " selection-background-color: %4; selection-color: %5; outline: none; }"_s.arg(
            theme::color(s.onSurfaceVariant).name(), theme::color(s.secondaryContainer).name(),
            theme::color(s.surfaceContainerHigh).name(), primary, theme::color(s.onPrimary).name(),
            theme::color(s.outline).name()));
    QTextCharFormat header;
    header.setBackground(theme::color(s.surfaceContainerHigh));
    header.setForeground(theme::color(s.onSurfaceVariant));
    m_calendar->setHeaderTextFormat(header);
    const QColor arrows = theme::color(s.onSurfaceVariant);
    // The arrows belong to QCalendarWidget and can be reached only by object name, so a lookup
    // that finds nothing just leaves Qt's own arrow in place.
    if (auto* previous = m_calendar->findChild<QToolButton*>(u"qt_calendar_prevmonth"_s)) {
        previous->setIcon(theme::makeIcon(theme::Icon::ChevronLeft, arrows, 24));
        previous->setAccessibleName(u"Предыдущий месяц"_s);
    }
    if (auto* next = m_calendar->findChild<QToolButton*>(u"qt_calendar_nextmonth"_s)) {
        next->setIcon(theme::makeIcon(theme::Icon::ChevronRight, arrows, 24));
        next->setAccessibleName(u"Следующий месяц"_s);
    }
    // A bound left invalid falls back to a wide default. A last day before the first collapses the
    // range to one day: from 10 May to 1 May leaves only 10 May.
    QDate first = options.first.isValid() ? options.first : QDate(1900, 1, 1);
    QDate last = options.last.isValid() ? options.last : QDate(2999, 12, 31);
    if (last < first)
        last = first;
    m_calendar->setDateRange(first, last);
    // Rows tall enough for a round chosen day with its focus ring.
    m_calendar->setMinimumHeight(calendarMinimumHeight);
    layout->addWidget(m_calendar);

    m_days = m_calendar->findChild<QAbstractItemView*>(u"qt_calendar_calendarview"_s);
    if (m_days) {
        // The chosen day draws the ring itself, round like the day.
        focus_ring::markPaintedByControl(*m_days);
        // Keys pressed on the days go to this inner view, so the filter has to sit here to see
        // digits before the calendar does.
        m_days->installEventFilter(this);
    }

    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DatePicker::showSelected);
    connect(m_typed, &TextField::textChanged, this, &DatePicker::readTyped);
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePicker::activated);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DatePicker::selectInMonth);
    m_yearEdit = m_calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s);
    if (auto* bar = m_calendar->findChild<QWidget*>(u"qt_calendar_navigationbar"_s))
        bar->setMinimumHeight(navigationBarHeight); // the year box whole, frame included
    if (m_yearEdit) {
        m_yearEdit->setAccessibleName(u"Год"_s);
        // A year typed in full is shown at once, before the field is left.
        connect(m_yearEdit, &QSpinBox::valueChanged, this, [this](int year) {
            // The year box is visible only while the year is being edited; a value the calendar
            // sets in it while hidden is not typing and must not move the selection.
            if (m_yearEdit->isVisible())
                selectInMonth(year, m_calendar->monthShown());
        });
        m_yearEdit->installEventFilter(this);
    }
    setSelectedDate(options.initial.isValid() ? options.initial : QDate::currentDate());
    // Focus given to the picker lands on the days, where arrow keys move the date and a digit
    // starts typing in the field.
    setFocusProxy(m_calendar);
}

QDate DatePicker::selectedDate() const {
    return m_calendar->selectedDate();
}

void DatePicker::setSelectedDate(QDate date) {
    const QDate clamped = qBound(m_calendar->minimumDate(), date, m_calendar->maximumDate());
    // The date goes before the page: turning the page first would run selectInMonth, which would
    // select a day of its own in that month. With the date already there it finds nothing to do.
    m_calendar->setSelectedDate(clamped);
    m_calendar->setCurrentPage(clamped.year(), clamped.month());
    // The calendar sends no signal when the date is the one it already has, as with today in a new
    // picker, so the headline and the field are filled here directly.
    showSelected();
}

// Moves the selection into the month shown and keeps the day where the month has it. 31 January
// moved to February 2025 becomes 28 February, and going on to March gives 28 March, since the 31
// is not remembered.
void DatePicker::selectInMonth(int year, int month) {
    const QDate selected = selectedDate();
    const QDate first(year, month, 1);
    // This check also ends the circle between page and selection: a page change caused by
    // selecting a date finds that date already in the month.
    if (!first.isValid() || (selected.year() == year && selected.month() == month))
        return;
    const QDate sameDay(year, month, qMin(selected.day(), first.daysInMonth()));
    // A month partly outside the range gives its nearest allowed day: with a first day of 10 May,
    // going back from 5 June selects 10 May.
    const QDate date = qBound(m_calendar->minimumDate(), sameDay, m_calendar->maximumDate());
    m_calendar->setSelectedDate(date);
    showSelected();
}

// Enter in the year field ends the typing there: the field is left for the
// days, which takes the typed year, and the key does not reach the dialog,
// whose default button would confirm before the user has seen the month.
//
// A digit typed on the days starts typing a date in the field.
bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_yearEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        m_calendar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Shift and the keypad pass, while digits with Ctrl or Alt are left alone as possible
    // shortcuts.
    if (watched == m_days && key->text().size() == 1 && key->text().front().isDigit() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The digit replaces the whole date in the field rather than joining it, so typing starts
        // afresh.
        m_typed->setText(key->text());
        m_typed->editor()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DatePicker::showSelected() {
    m_headline->setText(QLocale().toString(selectedDate(), u"d MMMM yyyy"_s));
    // The headline follows in either case, but during typing the field is the source, and writing
    // the date back would replace the text the user is still editing.
    if (m_readingTyped)
        return;
    m_typed->setText(typedDateText(selectedDate()));
    showProblem(QString());
}

// A date that reads whole is chosen at once; one that is whole but can't be
// taken says why while typing goes on. An unfinished one says nothing yet.
void DatePicker::readTyped() {
    const TypedDate typed =
        readTypedDate(m_typed->text(), m_calendar->minimumDate(), m_calendar->maximumDate());
    // No problem means the date is whole and within the range. Otherwise the calendar and the
    // headline stay on the last good date, so they can differ from the text in the field.
    if (!typed.problem) {
        showProblem(QString());
        // The flag works because the calendar's signals are delivered before its setters return; a
        // queued connection to showSelected would run after the flag is cleared.
        m_readingTyped = true;
        m_calendar->setSelectedDate(typed.date);
        m_calendar->setCurrentPage(typed.date.year(), typed.date.month());
        m_readingTyped = false;
        return;
    }
    showProblem(*typed.problem == TypedDateProblem::Incomplete
                    ? QString()
                    : typedDateMessage(*typed.problem, m_calendar->minimumDate(),
                                       m_calendar->maximumDate()));
}

// An empty message clears the line. The accessible name is set along with the text, so a screen
// reader is not left with the old message.
void DatePicker::showProblem(const QString& message) {
    m_problem->setText(message);
    m_problem->setAccessibleName(message);
}

QString DatePicker::typedProblem() const {
    return m_problem->text();
}

// Reads the field again instead of taking the calendar's date, which may be an earlier one while
// the text is unfinished. Here an incomplete date gets its message too, unlike in readTyped. On
// failure the focus goes to the field to be corrected and nothing is returned.
std::optional<QDate> DatePicker::confirmedDate() {
    const TypedDate typed =
        readTypedDate(m_typed->text(), m_calendar->minimumDate(), m_calendar->maximumDate());
    if (!typed.problem)
        return typed.date;
    showProblem(
        typedDateMessage(*typed.problem, m_calendar->minimumDate(), m_calendar->maximumDate()));
    m_typed->editor()->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
}

// The options are taken by value, so the coroutine holds its own copy across the wait. The result
// is empty when the dialog ends without a date.
QCoro::Task<std::optional<QDate>> DatePicker::pick(QWidget* host, DatePickerOptions options) {
    auto* picker = new DatePicker(options);
    auto* dialog = new ModalDialog(host, QString(), picker);
    dialog->panel()->setAccessibleName(options.helpText);
    dialog->addCancelButton(options.cancelText);
    QPushButton* confirm = dialog->addButton(options.confirmText, [dialog, picker] {
        // Without a valid date accept is not called, so the dialog stays open with the message
        // showing.
        if (const std::optional<QDate> date = picker->confirmedDate())
            dialog->accept(*date);
    });
    dialog->setDefaultButton(confirm);
    // A double click or Enter on a day confirms as the button does and passes the same check on
    // the typed text.
    connect(picker, &DatePicker::activated, dialog, [dialog, picker] {
        if (const std::optional<QDate> date = picker->confirmedDate())
            dialog->accept(*date);
    });
    // The date travels through the dialog as a QVariant and is turned back into a QDate below.
    const std::optional<QVariant> answer = co_await dialog->open();
    if (!answer)
        co_return std::nullopt;
    co_return answer->toDate();
}

} // namespace mirava
