/*
 * Shows either an invitation to set up a cycle or the cards worked out from existing settings,
 * inside a page widget that is discarded and built anew when the settings change. The state object
 * holds the settings and the visible month, and its signals drive the display: a settings change
 * rebuilds everything, a month change updates just the month card, and a failed save shows a
 * snackbar. User input travels the other way: the add and edit controls start edit(), while the
 * month chevrons call the state directly. Dates are read from the injected clock.
 */
#include "screens/cycle/cycle_page.h"

#include "accessibility/accessible_marks.h"
#include "async/detached.h"
#include "cycle/cycle_texts.h"
#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "kit/snackbar.h"
#include "screens/cycle/cycle_benefit.h"
#include "screens/cycle/cycle_hero.h"
#include "screens/cycle/cycle_month_card.h"
#include "screens/cycle/cycle_phase_card.h"
#include "screens/cycle/cycle_setup_sheet.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {

QLabel* greyText(const QString& text, int pixelSize, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // Plain text keeps Qt from guessing a format and reading markup out of the string.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setFont(theme::manropeFont(pixelSize));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(grey);
    return label;
}

// The large tinted badge with a water drop of the invitation.
class DropBadge : public QWidget {
public:
    DropBadge() { setFixedSize(112, 112); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        QColor tint = theme::color(theme::accent);
        tint.setAlpha(22);
        p.setBrush(tint);
        p.drawEllipse(rect());
        const QIcon drop =
            theme::makeIcon(theme::Icon::WaterDropFilled, theme::color(theme::accent), 48);
        // Centres the 48-pixel icon: in the 112-pixel badge the offset is (112 - 48) / 2 = 32 on
        // both axes.
        drop.paint(&p, QRect((width() - 48) / 2, (height() - 48) / 2, 48, 48));
    }
};

// Equal stretches on both sides keep the widget in the middle at any page width. The holder's
// layout makes the widget its child, so deleting the holder deletes both.
QWidget* centred(QWidget* widget) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(widget);
    layout->addStretch();
    return holder;
}

} // namespace

CyclePage::CyclePage(std::optional<CycleSettings> settings, std::shared_ptr<const Clock> clock,
                     CyclePageState::SaveAction onSave, QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)) {
    setObjectName(QStringLiteral("cyclePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The callback captures a guarded pointer and its own share of the clock instead of `this`, so
    // running it doesn't depend on the page still existing; ask() completes with no settings when
    // the host is gone.
    const QPointer<QWidget> host(this);
    const std::shared_ptr<const Clock> sheetClock = m_clock;
    m_state = new CyclePageState(
        std::move(settings), m_clock->today(), std::move(onSave),
        [host, sheetClock](std::optional<CycleSettings> initial) {
            return CycleSetupSheet::ask(host, initial, sheetClock->today());
        },
        this);
    connect(m_state, &CyclePageState::settingsChanged, this, &CyclePage::rebuild);
    connect(m_state, &CyclePageState::monthChanged, this, &CyclePage::showMonth);
    connect(m_state, &CyclePageState::saveFailed, this, &CyclePage::reportSaveFailure);
    // Has to come after m_state is created, because rebuild() reads the settings from it.
    rebuild();
}

QCoro::Task<> CyclePage::edit() {
    return m_state->edit();
}

void CyclePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the configured state depends on the date, so the invitation is left as it is. A page
    // drawn on one day and shown again on the same day isn't rebuilt either.
    if (m_state->settings() && m_clock->today() != m_drawnFor)
        rebuild();
}

void CyclePage::rebuild() {
    if (m_page) {
        // Deletion is deferred because a rebuild can be started from a control inside the old
        // page, which must outlive its own signal handler. Until then the old page is hidden, so
        // the layout gives it no room beside the new one.
        m_page->hide();
        m_page->deleteLater();
    }
    // Remembered for showEvent(), which compares it with the clock to see whether the drawing is
    // out of date.
    m_drawnFor = m_clock->today();
    m_page = new Page(this);
    m_page->setSpacing(14);
    // These point into the page being discarded. Each build function sets just its own, so
    // clearing all three keeps the accessors null for the state that isn't shown and stops
    // showMonth() from touching a dying card.
    m_add = nullptr;
    m_hero = nullptr;
    m_monthCard = nullptr;
    m_page->addWidget(accessibility::heading(editorial(QStringLiteral("Мой цикл"), 30)));
    if (const std::optional<CycleSettings>& settings = m_state->settings())
        buildConfiguredState(*settings);
    else
        buildEmptyState();
    layout()->addWidget(m_page);
}

void CyclePage::buildEmptyState() {
    m_page->addWidget(centred(new DropBadge));
    EditorialLabel* headline = editorial(QStringLiteral("Понимайте свой ритм"), 31);
    headline->setAlignment(Qt::AlignHCenter);
    m_page->addWidget(headline);
    m_page->addWidget(greyText(QStringLiteral("Отмечайте начало менструации, следите за фазами "
                                              "цикла и планируйте дни с большей заботой о себе."),
                               15, Qt::AlignHCenter));

    auto* benefits = new QWidget;
    auto* list = new QVBoxLayout(benefits);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(14);
    list->addWidget(
        new CycleBenefit(theme::Icon::Calendar, QStringLiteral("Прогноз следующей менструации")));
    list->addWidget(
        new CycleBenefit(theme::Icon::Sparkles, QStringLiteral("Текущая фаза и день цикла")));
    list->addWidget(new CycleBenefit(theme::Icon::Lock,
                                     QStringLiteral("Данные хранятся только на вашем устройстве")));
    m_page->addWidget(new Card(benefits, 20));

    m_add = new QPushButton(QStringLiteral("Добавить цикл"));
    m_add->setObjectName(QStringLiteral("addCycleButton"));
    m_add->setAccessibleName(QStringLiteral("Добавить цикл"));
    // A click can't await the coroutine, so it is started detached; the result comes back through
    // the state's signals.
    connect(m_add, &QPushButton::clicked, this, [this] { runDetached(edit()); });
    m_page->addWidget(m_add);
    m_page->addWidget(greyText(
        QStringLiteral("Mirava даёт ориентировочный прогноз и не заменяет консультацию врача."), 12,
        Qt::AlignHCenter));
}

void CyclePage::buildConfiguredState(const CycleSettings& settings) {
    const QDate today = m_clock->today();
    // One snapshot for one reading of the clock feeds both the hero and the phase card, so they
    // can't disagree if midnight passes while the page is being built.
    const CycleSnapshot snapshot = settings.snapshot(today);
    m_hero = new CycleHero(settings, snapshot);
    connect(m_hero, &CycleHero::editRequested, this, [this] { runDetached(edit()); });
    m_page->addWidget(m_hero);

    m_monthCard = new CycleMonthCard(m_state->month(), settings, today);
    connect(m_monthCard, &CycleMonthCard::previousRequested, m_state,
            &CyclePageState::showPreviousMonth);
    connect(m_monthCard, &CycleMonthCard::nextRequested, m_state, &CyclePageState::showNextMonth);
    m_page->addWidget(m_monthCard);

    m_page->addWidget(new CyclePhaseCard(snapshot.phase));
    m_page->addWidget(greyText(QStringLiteral("Расчёты основаны на указанных средних значениях. "
                                              "Они не предназначены для контрацепции или "
                                              "медицинской диагностики."),
                               12, Qt::AlignHCenter));
}

// Keeps the rest of the page, since the day and phase shown there don't depend on the month being
// browsed. In the empty state there is no card and nothing happens.
void CyclePage::showMonth() {
    if (m_monthCard)
        m_monthCard->setMonth(m_state->month(), m_clock->today());
}

void CyclePage::reportSaveFailure() {
    Snackbar::show(this, QStringLiteral("Не удалось сохранить цикл. Попробуйте ещё раз."));
}

} // namespace mirava
