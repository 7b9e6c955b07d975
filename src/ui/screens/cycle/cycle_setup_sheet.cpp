/*
 * Lets the user choose a start date and two lengths, and hands them back as one CycleSettings
 * value. ask() is the way in: it puts the form into a bottom sheet, waits for it to close and
 * turns the answer into settings or nothing. Meanwhile the form keeps the date in m_start, changed
 * through the date picker, and the lengths in the drop-downs themselves. settings() gathers the
 * three when the save button is pressed.
 */
#include "screens/cycle/cycle_setup_sheet.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "cycle/cycle_texts.h"
#include "kit/bottom_sheet.h"
#include "kit/date_picker.h"
#include "kit/editorial.h"
#include "kit/outlined_drop_down.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {

// How far back from today the date picker reaches, in days.
constexpr int pickableDays = 3650;

QLabel* greyText(const QString& text, int pixelSize) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(theme::manropeFont(pixelSize));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(grey);
    return label;
}

// Each entry shows the text for n days and carries n itself as data, so selecting and reading go
// by number and not by position or wording. `selected` has to lie within first..last, or
// findData() has no entry to find.
OutlinedDropDown* lengthField(int first, int last, int selected, const QString& label) {
    auto* field = new OutlinedDropDown;
    for (int n = first; n <= last; ++n)
        field->addItem(daysText(n), n);
    field->setCurrentIndex(field->findData(selected));
    field->setAccessibleName(label);
    return field;
}

void addLabelledField(QVBoxLayout* layout, const QString& label, QWidget* field) {
    QLabel* caption = greyText(label, 12);
    // Ties the caption to its field, so the two are known as label and control and not just as
    // neighbours.
    caption->setBuddy(field);
    layout->addWidget(caption);
    layout->addSpacing(6);
    layout->addWidget(field);
}

} // namespace

// Without `initial`, the start is today and the lengths are the defaults of CycleSettings. The
// ranges come from CycleSettings too, so the form offers the same limits as that class declares.
CycleSetupSheet::CycleSetupSheet(const std::optional<CycleSettings>& initial, QDate today,
                                 QWidget* parent)
    : QWidget(parent), m_start(initial ? initial->start() : today), m_today(today),
      m_startRow(new QPushButton), m_startText(new QLabel),
      m_cycleLength(
          lengthField(CycleSettings::minCycleLength, CycleSettings::maxCycleLength,
                      initial ? initial->cycleLength() : CycleSettings::defaultCycleLength,
                      QStringLiteral("Обычная длина цикла"))),
      m_periodLength(
          lengthField(CycleSettings::minPeriodLength, CycleSettings::maxPeriodLength,
                      initial ? initial->periodLength() : CycleSettings::defaultPeriodLength,
                      QStringLiteral("Обычная длительность менструации"))),
      m_save(new QPushButton(QStringLiteral("Сохранить"))) {
    setObjectName(QStringLiteral("cycleSetupSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    layout->addWidget(accessibility::heading(editorial(QStringLiteral("Настроить цикл"), 29)));
    layout->addSpacing(8);
    layout->addWidget(greyText(
        QStringLiteral("Укажите привычные значения. Их можно изменить в любой момент."), 14));
    layout->addSpacing(18);

    // The start date row: title, the date, a calendar icon at the end.
    m_startRow->setObjectName(QStringLiteral("cycleStartRow"));
    m_startRow->setFocusPolicy(Qt::StrongFocus);
    m_startRow->setCursor(Qt::PointingHandCursor);
    // The row takes the height its lines need (the title wraps on a narrow window), at least
    // 68. A styled button doesn't pass its labels' palettes on: their colours are set here.
    m_startRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The same 16 as the border radius in the style below; change the two together.
    m_startRow->setProperty("focusRingRadius", 16);
    // The row's own rules follow the shared button style, so they win where both set the same
    // property. The max-height is Qt's largest widget size, which lifts any cap and lets the row
    // grow with a wrapped title. %1 colours the labels in general, and %2 the date, whose id
    // selector is the more specific one.
    m_startRow->setStyleSheet(
        theme::pushButtonStyleSheet() +
        QStringLiteral(
            "QPushButton { min-height: 68px; max-height: 16777215px; padding: 0px;"
            " border-radius: 16px; background-color: rgba(122, 48, 69, 12); border: none; }"
            "QPushButton:hover, QPushButton:pressed { background-color: rgba(122, 48, 69, 22); }"
            "QLabel { color: %1; } QLabel#cycleStartText { color: %2; }")
            .arg(theme::color(theme::textPrimary).name(),
                 theme::color(theme::textSecondary).name()));
    auto* row = new QHBoxLayout(m_startRow);
    row->setContentsMargins(16, 10, 16, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Together with the stretch after the date, this keeps the two lines vertically centred when
    // the row is taller than they need.
    texts->addStretch();
    auto* rowTitle = new QLabel(QStringLiteral("Первый день последней менструации"));
    rowTitle->setWordWrap(true);
    rowTitle->setFont(theme::manropeFont(14, QFont::DemiBold));
    QPalette dark = rowTitle->palette();
    dark.setColor(QPalette::WindowText, theme::color(theme::textPrimary));
    rowTitle->setPalette(dark);
    texts->addWidget(rowTitle);
    m_startText->setObjectName(QStringLiteral("cycleStartText"));
    m_startText->setFont(theme::manropeFont(13));
    QPalette grey = m_startText->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    m_startText->setPalette(grey);
    texts->addWidget(m_startText);
    texts->addStretch();
    row->addLayout(texts, 1);
    auto* icon = new QLabel;
    icon->setPixmap(
        theme::makeIcon(theme::Icon::Calendar, theme::color(theme::accent), 22).pixmap(22, 22));
    row->addWidget(icon, 0, Qt::AlignVCenter);
    // The labels lie on top of the button and would otherwise take part in mouse handling; this
    // way a press anywhere on the row reaches the button.
    for (QLabel* label : {rowTitle, m_startText, icon})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_startRow);
    layout->addSpacing(18);

    m_cycleLength->setObjectName(QStringLiteral("cycleLengthField"));
    addLabelledField(layout, QStringLiteral("Обычная длина цикла"), m_cycleLength);
    layout->addSpacing(14);
    m_periodLength->setObjectName(QStringLiteral("periodLengthField"));
    addLabelledField(layout, QStringLiteral("Обычная длительность менструации"), m_periodLength);
    layout->addSpacing(24);

    m_save->setObjectName(QStringLiteral("saveCycleButton"));
    m_save->setAccessibleName(QStringLiteral("Сохранить"));
    layout->addWidget(m_save);
    layout->addSpacing(16);

    auto* lock = new QHBoxLayout;
    lock->setSpacing(6);
    lock->addStretch();
    auto* lockIcon = new QLabel;
    lockIcon->setPixmap(
        theme::makeIcon(theme::Icon::Lock, theme::color(theme::textSecondary), 14).pixmap(14, 14));
    lock->addWidget(lockIcon);
    QLabel* lockText = greyText(QStringLiteral("Только на этом устройстве"), 12);
    // greyText() turns wrapping on. This short line stays in one piece, so the stretches can
    // centre it together with the lock icon.
    lockText->setWordWrap(false);
    lock->addWidget(lockText);
    lock->addStretch();
    layout->addLayout(lock);

    // The date label is created empty, so it and the row's accessible name are filled here once
    // before any date is picked.
    showStart();
    connect(m_startRow, &QPushButton::clicked, this, [this] { runDetached(pickStart()); });
    connect(m_save, &QPushButton::clicked, this, &CycleSetupSheet::saveRequested);
}

// The lengths are read from the item data that lengthField() stored, not from the visible text.
CycleSettings CycleSetupSheet::settings() const {
    return CycleSettings(m_start, m_cycleLength->currentData().toInt(),
                         m_periodLength->currentData().toInt());
}

// Call after each change of m_start: the row's accessible name repeats the date, and it would go
// stale if just the label were updated.
void CycleSetupSheet::showStart() {
    m_startText->setText(shortDate(m_start));
    m_startRow->setAccessibleName(QStringLiteral("Первый день последней менструации, ") +
                                  shortDate(m_start));
}

QCoro::Task<> CycleSetupSheet::pickStart() {
    // The form can be destroyed while the picker is open, so the coroutine resumes with a guarded
    // pointer and checks it before touching a member.
    QPointer<CycleSetupSheet> self(this);
    DatePickerOptions options;
    options.first = m_today.addDays(-pickableDays);
    options.last = m_today;
    options.initial = m_start;
    const std::optional<QDate> picked = co_await DatePicker::pick(this, options);
    // A picker closed without a choice leaves the earlier date in place.
    if (!self || !picked)
        co_return;
    m_start = *picked;
    showStart();
}

QCoro::Task<std::optional<CycleSettings>>
CycleSetupSheet::ask(QPointer<QWidget> host, std::optional<CycleSettings> initial, QDate today) {
    // The host is a guarded pointer held by the coroutine, so one that has already gone ends the
    // call with no settings before anything is created.
    if (!host)
        co_return std::nullopt;
    auto* content = new CycleSetupSheet(initial, today);
    auto* sheet = new BottomSheet(host, content);
    // With the sheet as context object, the connection ends when the sheet is destroyed, so the
    // lambda doesn't run with a dangling sheet pointer.
    connect(content, &CycleSetupSheet::saveRequested, sheet, [sheet, content] {
        const CycleSettings chosen = content->settings();
        // The sheet's answer is a QVariant, so the settings travel as a list in the order start,
        // cycle length, period length. The values are copied out here, so nothing has to be read
        // from the form after the sheet closes.
        sheet->accept(QVariantList{chosen.start(), chosen.cycleLength(), chosen.periodLength()});
    });
    const std::optional<QVariant> answer = co_await sheet->open();
    // No answer means the sheet was dismissed, which the caller must be able to tell from a saved
    // choice.
    if (!answer)
        co_return std::nullopt;
    const QVariantList values = answer->toList();
    // Unpacks by position, so the indices must match the list built above: a list of a date, 28
    // and 5 gives a cycle length of 28 and a period length of 5.
    co_return CycleSettings(values.value(0).toDate(), values.value(1).toInt(),
                            values.value(2).toInt());
}

} // namespace mirava
