/*
 * Draws the user's tracked vacancies as a summary and a list of rows, all built once in the
 * constructor from the given list and day. Nothing here redraws them, so changed data needs a new
 * panel. User choices leave through two callbacks: the stage menu calls one directly, and the bell
 * runs pickFollowUp(), which awaits a date picker before it calls the other. The panel itself
 * stores no choice.
 */
#include "screens/career/pipeline_panel.h"

#include "async/detached.h"
#include "career/pipeline_overview.h"
#include "kit/clamped_text.h"
#include "kit/date_picker.h"
#include "screens/career/career_look.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_subject.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Last selectable day, counted from the panel's day. As a number of days it falls one day short of
// the same date next year when a 29 February lies between.
constexpr int followUpHorizonDays = 365;

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: #E5DED7;"_s);
    return line;
}

// The fixed 24-pixel box around a 20-pixel icon gives each row's icon column the same width, so
// the texts start at one edge.
QLabel* iconLabel(theme::Icon icon) {
    auto* label = new QLabel;
    label->setPixmap(theme::makeIcon(icon, career_colors::accent, 20).pixmap(20, 20));
    label->setFixedSize(24, 24);
    return label;
}

} // namespace

// The day is stored, not read again: the summary, the follow-up labels and the picker's range all
// use the same one, even if the panel stays open past midnight.
PipelinePanel::PipelinePanel(const QList<TrackedVacancy>& tracked, QDate today,
                             OnStageChanged onStageChanged, OnFollowUpChanged onFollowUpChanged,
                             QWidget* parent)
    : QWidget(parent), m_today(today), m_onStageChanged(std::move(onStageChanged)),
      m_onFollowUpChanged(std::move(onFollowUpChanged)) {
    const PipelineOverview overview = pipelineOverview(tracked, today);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(careerLabel(u"Моя воронка"_s, 18, QFont::Bold));
    m_stageLine = careerLabel(overview.stageLine(), 13, QFont::Normal, career_colors::secondary);
    m_stageLine->setObjectName(u"pipelineStageLine"_s);
    column->addWidget(m_stageLine);

    auto* tinted = new QFrame;
    tinted->setObjectName(u"pipelineSummaryBox"_s);
    // The selector names this one frame. A bare background rule would also reach the labels inside
    // it, and the rule stops matching if the object name above changes.
    tinted->setStyleSheet(u"#pipelineSummaryBox { background: #F6ECEE; border-radius: 14px; }"_s);
    auto* box = new QVBoxLayout(tinted);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(4);
    m_conversion = careerLabel(u"Конверсия в собеседование: "_s +
                                   QString::number(overview.conversion) + u"%"_s,
                               14, QFont::Bold);
    m_conversion->setObjectName(u"pipelineConversion"_s);
    m_advice = careerLabel(overview.advice(), 13);
    m_advice->setObjectName(u"pipelineAdvice"_s);
    box->addWidget(m_conversion);
    box->addWidget(m_advice);
    column->addWidget(tinted);

    // The summary counts the list as given; only the rows are put in display order.
    const QList<TrackedVacancy> rows = pipelineRowOrder(tracked);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        column->addWidget(row(rows[i]));
        // Dividers go between rows and not after the last: three rows get two, a single row none.
        if (i + 1 < rows.size())
            column->addWidget(divider());
    }
}

// Builds one row and, along the way, the sentence a screen reader speaks for it. The row's
// handlers keep their own copies of the entry's data, since the reference may not outlast the
// constructor.
QWidget* PipelinePanel::row(const TrackedVacancy& entry) {
    auto* rowWidget = new QWidget;
    rowWidget->setObjectName(u"pipelineRow"_s);
    auto* layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    layout->addWidget(iconLabel(stageIcon(entry.stage)), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title =
        new ClampedText(2, theme::manropeFont(14, QFont::Bold), theme::color(theme::textPrimary));
    title->setObjectName(u"pipelineTitle"_s);
    title->setText(entry.vacancy.title);
    texts->addWidget(title);
    auto* employer = new ClampedText(1, theme::manropeFont(13), career_colors::secondary);
    employer->setObjectName(u"pipelineEmployer"_s);
    employer->setText(entry.vacancy.employer);
    texts->addWidget(employer);
    // Grows into the accessible name. With a follow-up it ends up as "stage: title. employer.
    // follow-up label"; without one the last part is missing.
    QString description = entry.vacancy.title + u". "_s + entry.vacancy.employer;
    if (entry.followUpAt) {
        const QDate day = entry.followUpAt->date();
        // Due dates get the accent colour, the others the secondary one. Label and colour are both
        // judged against the panel's stored day.
        auto* followUp = careerLabel(followUpLabel(day, m_today), 12, QFont::Bold,
                                     isFollowUpDue(day, m_today) ? career_colors::accent
                                                                 : career_colors::secondary);
        followUp->setObjectName(u"pipelineFollowUp"_s);
        texts->addWidget(followUp);
        description += u". "_s + followUp->text();
    }
    layout->addLayout(texts, 1);
    rowWidget->setAccessibleName(vacancyStageLabel(entry.stage) + u": "_s + description);

    auto* bell = new QToolButton;
    bell->setObjectName(u"followUpButton"_s);
    bell->setIcon(theme::makeIcon(theme::Icon::Bell, career_colors::accent, 20));
    bell->setToolTip(u"Следующее действие"_s);
    bell->setAccessibleName(actionOnVacancy(u"Следующее действие"_s, entry.vacancy));
    bell->setAutoRaise(true);
    bell->setFocusPolicy(Qt::StrongFocus);
    // The entry is captured by value and copied again into the coroutine, so the wait for the
    // picker depends on no outside list.
    connect(bell, &QToolButton::clicked, this, [this, entry] { runDetached(pickFollowUp(entry)); });

    // The menu's handler holds copies of the callback and the vacancy and never touches the panel.
    // An empty choice is passed on as it is, for the callback to interpret.
    auto* stage = new StageMenu(
        entry.stage,
        [onChanged = m_onStageChanged,
         vacancy = entry.vacancy](std::optional<VacancyStage> chosen) {
            if (onChanged)
                onChanged(vacancy, chosen);
        },
        true);
    stage->setObjectName(u"pipelineStageMenu"_s);
    stage->setSubject(vacancySubject(entry.vacancy));
    // The actions sit on their own line under the texts, so that a narrow
    // window leaves the title its full width.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addWidget(stage);
    actions->addWidget(bell);
    actions->addStretch(1);
    texts->addLayout(actions);
    return rowWidget;
}

QCoro::Task<> PipelinePanel::pickFollowUp(TrackedVacancy entry) {
    // The panel can be destroyed while the picker is open, and a bare this would then dangle.
    // After the await, members are reached only through this guarded pointer.
    QPointer<PipelinePanel> self(this);
    DatePickerOptions options;
    options.first = m_today;
    options.last = m_today.addDays(followUpHorizonDays);
    // The picker starts at the follow-up date already set, or at the panel's day when there is
    // none.
    options.initial = entry.followUpAt ? entry.followUpAt->date() : m_today;
    options.helpText = u"Когда вернуться к вакансии?"_s;
    options.cancelText = u"Отмена"_s;
    options.confirmText = u"Сохранить"_s;
    const std::optional<QDate> picked = co_await DatePicker::pick(this, options);
    // The order matters: self must be tested before isVisible() is called on it. A date picked
    // after the panel was hidden is dropped, just like a cancelled picker.
    if (!picked || !self || !self->isVisible())
        co_return;
    // The picker gives only a day, so the follow-up is stored as midnight local time. The entry
    // passed on is the one the row was built from, still with its old follow-up date.
    if (self->m_onFollowUpChanged)
        self->m_onFollowUpChanged(entry, QDateTime(*picked, QTime(0, 0)));
}

} // namespace mirava
