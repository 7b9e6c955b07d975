/*
 * Builds the career screen's widgets from fixed data, drives them by mouse, keyboard or direct
 * calls, and compares the resulting texts, colours, enabled states and returned values. Slots
 * ending in _data supply rows of input and expected output, and Qt Test runs the slot of the same
 * name once for each row. Every run gets a new window from init, which cleanup destroys; widgets
 * and dialogs given that window as parent are found by searching its children. Dates count from
 * one fixed day, so the expected texts do not depend on the clock. Results that arrive through the
 * event loop are polled with a timeout instead of being read at once.
 */
#include "async/detached.h"
#include "kit/choice_chips.h"
#include "kit/clamped_text.h"
#include "kit/date_picker.h"
#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "screens/career/batch_draft_dialog.h"
#include "screens/career/career_look.h"
#include "screens/career/draft_dialog.h"
#include "screens/career/experience_dialog.h"
#include "screens/career/pipeline_panel.h"
#include "screens/career/profile_dialog.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_card.h"
#include "support/patience.h"
#include "theme/application_theme.h"
#include "ui/kit/task_outcome.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace mirava;
using namespace Qt::StringLiterals;

using Stage = std::optional<VacancyStage>;
// The macro has to stand outside any namespace and ahead of the first addColumn or QFETCH that
// uses the type. An empty Stage means that the vacancy is not saved.
Q_DECLARE_METATYPE(Stage)
Q_DECLARE_METATYPE(QList<TrackedVacancy>)

namespace {

// The middle of December lets three days ahead stay in the same year (18.12.2026), while a date in
// early January crosses into the next one.
const QDate today(2026, 12, 15);
// The two addresses lead to different sites, which the button texts have to tell apart. The Habr
// one is the default for the helpers below.
const QString habrAddress = u"https://career.habr.com/vacancies/1000123"_s;
const QString hhAddress = u"https://hh.ru/vacancy/555"_s;

// The id becomes part of the title, so tests can recognise an entry by its visible text: id "2"
// gives "Project Manager 2".
CareerVacancy vacancy(const QString& id, const QString& employer = u"Альфа"_s,
                      const QString& address = habrAddress) {
    CareerVacancy result;
    result.id = id;
    result.title = u"Project Manager "_s + id;
    result.employer = employer;
    result.area = u"Москва"_s;
    result.salaryLabel = u"от 200 000 ₽"_s;
    result.alternateUrl = address;
    return result;
}

// The three reasons are separate strings here; cardShowsFactsInOrder expects the card to join them
// with " · " in this order.
CareerMatch match(int score, const QString& address = habrAddress) {
    return CareerMatch{vacancy(u"1"_s, u"Альфа"_s, address),
                       score,
                       {u"Должность совпадает"_s, u"Навыки: Jira"_s, u"Зарплата подходит"_s}};
}

// The follow-up date is stored as midnight at the start of that day. Without a date followUpAt
// stays empty, which the row order test relies on for its undated entries.
TrackedVacancy tracked(const QString& id, VacancyStage stage,
                       std::optional<QDate> followUp = std::nullopt) {
    TrackedVacancy entry{vacancy(id), stage, std::nullopt};
    if (followUp)
        entry.followUpAt = QDateTime(*followUp, QTime(0, 0));
    return entry;
}

// Reads the colour from the palette role that a label draws its plain text with, so nothing has to
// be painted or shown first.
QColor textColor(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// Searches the whole subtree and skips hidden buttons, so a button with the same text in a closed
// part of the window is not picked. Returns null when no visible button matches.
QPushButton* buttonLabelled(const QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// A separator is an action as well and would add an empty string, so comparing the full list also
// pins down that the menu has none.
QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}

} // namespace

// The career screen's cards, stage menu, pipeline panel and dialogs.
class TestCareerWidgets : public QObject {
    Q_OBJECT

private:
    // Owns every widget parented to it, which is why tests may create such widgets with a bare
    // new.
    std::unique_ptr<QWidget> m_window;

private slots:
    // Runs once before the first test, so all widgets are built under the same theme. The cast
    // succeeds because the main function made by QTEST_MAIN creates a QApplication.
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // Runs before every data row, not just before every test function. Waiting for activation
    // matters for stageMenuByKeyboard: a widget gets keyboard focus only in an active window.
    void init() {
        m_window = std::make_unique<QWidget>();
        m_window->resize(480, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Runs after a failed check too. QVERIFY and QCOMPARE leave the test function early, so
    // releasing the window here also frees the widgets that such a run left behind.
    void cleanup() { m_window.reset(); }

    void scoreColourFollowsThresholds_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<QColor>("color");
        // The rows sit on both sides of each boundary: 70 is the lowest green score and 45 the
        // lowest orange one, so moving a threshold by one point fails a row.
        QTest::newRow("70 green") << 70 << QColor(0x38, 0x8E, 0x3C);
        QTest::newRow("69 orange") << 69 << QColor(0xEF, 0x6C, 0x00);
        QTest::newRow("45 orange") << 45 << QColor(0xEF, 0x6C, 0x00);
        QTest::newRow("44 grey") << 44 << QColor(0x6F, 0x6B, 0x67);
    }

    void scoreColourFollowsThresholds() {
        QFETCH(int, score);
        QFETCH(QColor, color);
        VacancyCard card(match(score), std::nullopt, {});
        // Only %1 is replaced and the last percent sign stays, so a score of 70 gives "Совпадение
        // 70%".
        QCOMPARE(card.scoreLabel()->text(), u"Совпадение %1%"_s.arg(score));
        QCOMPARE(textColor(card.scoreLabel()), color);
        // The accessible name has to begin with the same text as the label, so a screen reader
        // speaks the rating first.
        QVERIFY(card.accessibleName().startsWith(card.scoreLabel()->text()));
    }

    // The open button of the card and the approve buttons of both draft
    // dialogs name the site by the address and need one.
    void openAndApproveButtonsFollowTheAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("openText");
        QTest::addColumn<QString>("approveText");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Habr Career")
            << habrAddress << u"Открыть на Хабр Карьере"_s << u"Одобрить и открыть Хабр"_s << true;
        QTest::newRow("HeadHunter")
            << hhAddress << u"Открыть на HH"_s << u"Одобрить и открыть HH"_s << true;
        // Without an address the texts fall back to the HeadHunter wording, and the buttons are
        // disabled.
        QTest::newRow("no address")
            << QString() << u"Открыть на HH"_s << u"Одобрить и открыть HH"_s << false;
    }

    void openAndApproveButtonsFollowTheAddress() {
        QFETCH(QString, address);
        QFETCH(QString, openText);
        QFETCH(QString, approveText);
        QFETCH(bool, enabled);
        // Collects pages from both the card and the single dialog. It is declared before them
        // because their callbacks hold a reference to it.
        QList<CareerVacancy> opened;
        VacancyCardActions actions;
        const CareerMatch rated = match(80, address);
        // The match is captured by value and the list by reference: the callback carries its own
        // vacancy but writes into the test's list.
        actions.openPage = [&opened, rated] { opened.append(rated.vacancy); };
        VacancyCard card(rated, std::nullopt, actions);
        QCOMPARE(card.openButton()->text(), openText);
        QCOMPARE(card.openButton()->isEnabled(), enabled);

        const auto open = [&opened](const CareerVacancy& page) { opened.append(page); };
        DraftDialog single(m_window.get(), ApplicationDraft{u"Фокус"_s, u"Письмо"_s}, rated.vacancy,
                           open);
        QCOMPARE(single.approveButton()->text(), approveText);
        QCOMPARE(single.approveButton()->isEnabled(), enabled);
        BatchDraftDialog batch(m_window.get(), {PreparedApplication{rated.vacancy, {}}}, open);
        // The batch button keeps one text in all three rows, the Habr row included; only its
        // enabled state follows the address.
        QCOMPARE(batch.approveButton()->text(), u"Одобрить и открыть HH"_s);
        QCOMPARE(batch.approveButton()->isEnabled(), enabled);
        // A disabled button ignores clicks, so this part runs only for rows with an address. The
        // two expected entries are one from the card's button and one from the single dialog's
        // approve button.
        if (enabled) {
            QTest::mouseClick(card.openButton(), Qt::LeftButton);
            single.approveButton()->click();
            QCOMPARE(opened, QList<CareerVacancy>({rated.vacancy, rated.vacancy}));
        }
        // The form objects live on the stack, but the dialog widgets they built do not.
        // deleteLater postpones the deletion to the event loop, so no widget is destroyed while
        // its own click is still being handled.
        single.dialog()->deleteLater();
        batch.dialog()->deleteLater();
    }

    // The labels are found by object name, so these names are part of what the card must keep:
    // findChild returns null for a name that does not exist.
    void cardShowsFactsInOrder() {
        VacancyCard card(match(72), std::nullopt, {});
        QCOMPARE(card.findChild<QLabel*>(u"vacancyEmployer"_s)->text(), u"Альфа · Москва"_s);
        QCOMPARE(card.findChild<QLabel*>(u"vacancySalary"_s)->text(), u"от 200 000 ₽"_s);
        QCOMPARE(textColor(card.findChild<QLabel*>(u"vacancySalary"_s)), QColor(0x7A, 0x30, 0x45));
        QCOMPARE(card.findChild<QLabel*>(u"vacancyReasons"_s)->text(),
                 u"Должность совпадает · Навыки: Jira · Зарплата подходит"_s);
        // The facts are said by the labels; the card adds no description repeating them.
        QVERIFY(card.accessibleDescription().isEmpty());
    }

    // The menu offers the four stages, and removal only for a saved vacancy;
    // the keyboard alone opens it and picks an item.
    void stageMenuByKeyboard_data() {
        QTest::addColumn<Stage>("stage");
        QTest::addColumn<QString>("chipText");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<Qt::Key>("openKey");
        QTest::addColumn<int>("downPresses");
        QTest::addColumn<Stage>("chosen");
        const QStringList stages{u"Избранное"_s, u"Откликнулся"_s, u"Собеседование"_s, u"Отказ"_s};
        // The presses count from the item that is current when the menu opens: the vacancy's own
        // stage, or the first item if it is not saved. Unsaved, one press moves from "Избранное"
        // to "Откликнулся". From "Откликнулся", three presses pass "Собеседование" and "Отказ" and
        // reach the removal item. From "Собеседование", one press reaches "Отказ". The rows also
        // cover three different opening keys: Space, Return and Enter.
        QTest::newRow("not saved") << Stage() << u"Сохранить"_s << stages << Qt::Key_Space << 1
                                   << Stage(VacancyStage::applied);
        QTest::newRow("saved, removed")
            << Stage(VacancyStage::applied) << u"Откликнулся"_s
            << (stages + QStringList{u"Убрать из воронки"_s}) << Qt::Key_Return << 3 << Stage();
        QTest::newRow("saved, moved on") << Stage(VacancyStage::interview) << u"Собеседование"_s
                                         << (stages + QStringList{u"Убрать из воронки"_s})
                                         << Qt::Key_Enter << 1 << Stage(VacancyStage::rejected);
    }

    void stageMenuByKeyboard() {
        QFETCH(Stage, stage);
        QFETCH(QString, chipText);
        QFETCH(QStringList, items);
        QFETCH(Qt::Key, openKey);
        QFETCH(int, downPresses);
        QFETCH(Stage, chosen);
        // Two levels of optional keep two cases apart: the outer one is empty until the callback
        // runs, while an empty inner one is the choice to remove the vacancy. With a single level,
        // the removal row could not tell an answer from silence.
        std::optional<Stage> received;
        // The window owns the menu chip and deletes it in cleanup. The callback refers to a local
        // variable, so it must not run after this function returns.
        auto* menu = new StageMenu(
            stage, [&received](Stage picked) { received = picked; }, false, m_window.get());
        menu->show();
        QCOMPARE(menu->text(), chipText);
        QCOMPARE(actionTexts(menu->menu()), items);
        QCOMPARE(menu->toolTip(), u"Изменить статус"_s);

        menu->setFocus();
        // Focus can arrive later than setFocus returns, so the opening key is sent only once the
        // chip holds it.
        QTRY_VERIFY_WITH_TIMEOUT(menu->hasFocus(), test::patienceMs);
        QTest::keyClick(menu, openKey);
        // From here the keys go to the popup itself, which has to be visible before it can handle
        // them.
        QTRY_VERIFY_WITH_TIMEOUT(menu->menu()->isVisible(), test::patienceMs);
        for (int i = 0; i < downPresses; ++i)
            QTest::keyClick(menu->menu(), Qt::Key_Down);
        QTest::keyClick(menu->menu(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(received.has_value(), test::patienceMs);
        QCOMPARE(*received, chosen);
    }

    void pipelineFiguresAndAdvice_data() {
        QTest::addColumn<QList<TrackedVacancy>>("entries");
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("stageLine");
        // Conversion is the share of interviews, and a pipeline with nothing but favourites gives
        // 0% although no application was sent.
        QTest::newRow("favourites only")
            << QList<TrackedVacancy>{tracked(u"1"_s, VacancyStage::favorite),
                                     tracked(u"2"_s, VacancyStage::favorite)}
            << u"Конверсия в собеседование: 0%"_s
            << u"Следующий шаг: переведите подходящие вакансии в «Откликнулся»."_s
            << u"Избранное: 2 · Откликнулся: 0 · Собеседование: 0 · Отказ: 0"_s;
        QTest::newRow("applied without interviews")
            << QList<TrackedVacancy>{tracked(u"1"_s, VacancyStage::applied)}
            << u"Конверсия в собеседование: 0%"_s
            << u"Узкое место: есть отклики, но пока нет собеседований. Проверьте резюме и "
               u"письма."_s
            << u"Избранное: 0 · Откликнулся: 1 · Собеседование: 0 · Отказ: 0"_s;
        // Three rejections against one interview select the advice on choosing vacancies. One
        // interview in six entries is 16.7 percent, shown as 17%.
        QTest::newRow("more rejections than interviews")
            << QList<TrackedVacancy>{tracked(u"1"_s, VacancyStage::applied),
                                     tracked(u"2"_s, VacancyStage::applied),
                                     tracked(u"3"_s, VacancyStage::interview),
                                     tracked(u"4"_s, VacancyStage::rejected),
                                     tracked(u"5"_s, VacancyStage::rejected),
                                     tracked(u"6"_s, VacancyStage::rejected)}
            << u"Конверсия в собеседование: 17%"_s
            << u"Отказов больше, чем собеседований. Усильте отбор вакансий с высоким "
               u"совпадением."_s
            << u"Избранное: 0 · Откликнулся: 2 · Собеседование: 1 · Отказ: 3"_s;
        // An interview with no rejections gets the encouraging advice, and one of two entries
        // gives 50%.
        QTest::newRow("one applied, one interview")
            << QList<TrackedVacancy>{tracked(u"1"_s, VacancyStage::applied),
                                     tracked(u"2"_s, VacancyStage::interview)}
            << u"Конверсия в собеседование: 50%"_s
            << u"Воронка движется: продолжайте отклики и фиксируйте следующие действия."_s
            << u"Избранное: 0 · Откликнулся: 1 · Собеседование: 1 · Отказ: 0"_s;
        // One of eight is exactly 12.5 percent, and the expected 13% fixes that halves round up.
        // Cutting off the fraction or rounding halves to the even number would both give 12.
        QTest::newRow("one in eight")
            << QList<TrackedVacancy>{tracked(u"1"_s, VacancyStage::interview),
                                     tracked(u"2"_s, VacancyStage::applied),
                                     tracked(u"3"_s, VacancyStage::applied),
                                     tracked(u"4"_s, VacancyStage::applied),
                                     tracked(u"5"_s, VacancyStage::applied),
                                     tracked(u"6"_s, VacancyStage::applied),
                                     tracked(u"7"_s, VacancyStage::applied),
                                     tracked(u"8"_s, VacancyStage::applied)}
            << u"Конверсия в собеседование: 13%"_s
            << u"Воронка движется: продолжайте отклики и фиксируйте следующие действия."_s
            << u"Избранное: 0 · Откликнулся: 7 · Собеседование: 1 · Отказ: 0"_s;
    }

    void pipelineFiguresAndAdvice() {
        QFETCH(QList<TrackedVacancy>, entries);
        QFETCH(QString, conversion);
        QFETCH(QString, advice);
        QFETCH(QString, stageLine);
        // The current day is passed in, so the panel can be checked against a fixed date. The
        // callbacks may be empty because nothing is clicked here.
        PipelinePanel panel(entries, today, {}, {});
        QCOMPARE(panel.conversionLabel()->text(), conversion);
        QCOMPARE(panel.adviceLabel()->text(), advice);
        QCOMPARE(panel.stageLine()->text(), stageLine);
    }

    void followUpLabelAndColour_data() {
        QTest::addColumn<QDate>("followUp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("due");
        // Today and any earlier day count as due, with the accent colour and a note in the advice;
        // today has its own wording, apart from overdue.
        QTest::newRow("today") << today << u"Следующее действие: сегодня"_s
                               << QColor(0x7A, 0x30, 0x45) << true;
        QTest::newRow("yesterday") << today.addDays(-1) << u"Следующее действие просрочено"_s
                                   << QColor(0x7A, 0x30, 0x45) << true;
        QTest::newRow("in three days") << today.addDays(3) << u"Следующее действие: 18.12.2026"_s
                                       << QColor(0x6F, 0x6B, 0x67) << false;
        // A date in the next year uses the same format, with day and month padded to two digits:
        // 04.01.2027.
        QTest::newRow("early next year") << QDate(2027, 1, 4) << u"Следующее действие: 04.01.2027"_s
                                         << QColor(0x6F, 0x6B, 0x67) << false;
    }

    void followUpLabelAndColour() {
        QFETCH(QDate, followUp);
        QFETCH(QString, label);
        QFETCH(QColor, color);
        QFETCH(bool, due);
        PipelinePanel panel({tracked(u"1"_s, VacancyStage::applied, followUp)}, today, {}, {});
        const auto* shown = panel.findChild<QLabel*>(u"pipelineFollowUp"_s);
        QVERIFY(shown);
        QCOMPARE(shown->text(), label);
        QCOMPARE(textColor(shown), color);
        // Compares the check with the flag instead of only requiring the prefix, so rows with a
        // future date also prove that it is absent. The count is 1 because the panel holds a
        // single entry.
        QCOMPARE(panel.adviceLabel()->text().startsWith(u"Требуют внимания сегодня: 1. "_s), due);
    }

    // Entries with a date come first, the earliest on top whatever their stage: the interview in
    // two days stands above the favourite in nine. The undated ones follow, the favourite before
    // the rejected one. The input is in another order, so a panel that kept it would fail.
    void pipelineRowsPutFollowUpsFirst() {
        PipelinePanel panel({tracked(u"rejected"_s, VacancyStage::rejected),
                             tracked(u"later"_s, VacancyStage::favorite, today.addDays(9)),
                             tracked(u"favourite"_s, VacancyStage::favorite),
                             tracked(u"sooner"_s, VacancyStage::interview, today.addDays(2))},
                            today, {}, {});
        QStringList titles;
        // findChildren walks the object tree, so this reads the order in which the rows were
        // added, not their positions on screen.
        for (const ClampedText* title : panel.findChildren<ClampedText*>(u"pipelineTitle"_s))
            titles.append(title->text());
        QCOMPARE(titles,
                 QStringList({u"Project Manager sooner"_s, u"Project Manager later"_s,
                              u"Project Manager favourite"_s, u"Project Manager rejected"_s}));
    }

    // The bell asks for a date from today to a year ahead and hands the
    // chosen day on at midnight.
    void followUpPickerBoundsAndResult() {
        QList<std::pair<TrackedVacancy, QDateTime>> changes;
        const TrackedVacancy entry = tracked(u"1"_s, VacancyStage::applied);
        // The panel is a child of the test window, because the date picker it opens is looked up
        // in that window below.
        auto* panel = new PipelinePanel(
            {entry}, today, {},
            [&changes](TrackedVacancy changed, QDateTime date) {
                changes.append({changed, date});
            },
            m_window.get());
        // No layout manages the panel inside the window, so it needs a size of its own before the
        // bell can be clicked in place.
        panel->resize(480, panel->sizeHint().height());
        panel->show();
        auto* bell = panel->findChild<QToolButton*>(u"followUpButton"_s);
        QCOMPARE(bell->toolTip(), u"Следующее действие"_s);
        QTest::mouseClick(bell, Qt::LeftButton);
        DatePicker* picker = nullptr;
        // The assignment is repeated on every poll until the picker exists, and its value is the
        // condition. The inner parentheses mark it as intended.
        QTRY_VERIFY_WITH_TIMEOUT((picker = m_window->findChild<DatePicker*>()), test::patienceMs);
        QCOMPARE(picker->calendar()->minimumDate(), today);
        // 365 days after 15.12.2026 is 15.12.2027, since no leap day falls in between.
        QCOMPARE(picker->calendar()->maximumDate(), today.addDays(365));
        // The entry has no follow-up yet, so the picker starts on today, which is also its lowest
        // date.
        QCOMPARE(picker->selectedDate(), today);
        const auto labels = m_window->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == u"Когда вернуться к вакансии?"_s;
        }));
        QVERIFY(buttonLabelled(m_window.get(), u"Отмена"_s));
        picker->setSelectedDate(today.addDays(3));
        QTest::mouseClick(buttonLabelled(m_window.get(), u"Сохранить"_s), Qt::LeftButton);
        // The callback may run only after the click has been handled, so the list is polled. A
        // size of exactly one also rules out a second report.
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, test::patienceMs);
        QCOMPARE(changes.first().first, entry);
        // Three days on from the fixed day gives 18.12.2026 at 00:00, the same form that tracked()
        // stores.
        QCOMPARE(changes.first().second, QDateTime(today.addDays(3), QTime(0, 0)));
    }

    void profileSalaryKeepsDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("saved");
        // Spaces and the currency sign are dropped and the digits joined, so "150 000 ₽" becomes
        // 150000. Text with no digits gives 0.
        QTest::newRow("spaces and rouble sign") << u"150 000 ₽"_s << qint64(150000);
        QTest::newRow("letters only") << u"много"_s << qint64(0);
        QTest::newRow("empty") << QString() << qint64(0);
        // Twenty digits do not fit in a signed 64-bit number, and the result is 0, neither a
        // wrapped value nor the nearest limit.
        QTest::newRow("too large for 64 bits") << u"99999999999999999999"_s << qint64(0);
        // The largest value that fits has to come through unchanged, so together with the row
        // above this fixes where the fallback to 0 begins.
        QTest::newRow("largest 64-bit")
            << u"9223372036854775807"_s << qint64(9223372036854775807LL);
    }

    void profileSalaryKeepsDigitsOnly() {
        QFETCH(QString, typed);
        QFETCH(qint64, saved);
        CareerProfile current;
        current.targetRole = u"Project Manager"_s;
        // Differs from every expected result, so a dialog that kept the old salary for unusable
        // input would fail.
        current.minimumSalary = 90000;
        // The dialog's answer comes later through a task, so the test keeps its outcome and polls
        // the done flag after clicking save.
        auto outcome = trackTask(ProfileDialog::ask(m_window.get(), current));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<ModalDialog*>(u"profileDialog"_s),
                                 test::patienceMs);
        auto* dialog = m_window->findChild<ModalDialog*>(u"profileDialog"_s);
        auto* salary = dialog->findChild<TextField*>(u"salary"_s);
        QCOMPARE(salary->text(), u"90000"_s);
        QCOMPARE(dialog->findChild<TextField*>(u"role"_s)->text(), u"Project Manager"_s);
        salary->setText(typed);
        // The spaces around the text are there to be trimmed; the one after the comma must remain.
        dialog->findChild<TextField*>(u"skills"_s)->setText(u"  Jira, Agile  "_s);
        QTest::mouseClick(dialog->findChild<QPushButton*>(u"saveProfileButton"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, test::patienceMs);
        QVERIFY(outcome->value.has_value());
        QCOMPARE(outcome->value->minimumSalary, saved);
        QCOMPARE(outcome->value->skills, u"Jira, Agile"_s);
        // The role was not edited, so it must return just as it was passed in.
        QCOMPARE(outcome->value->targetRole, u"Project Manager"_s);
    }

    void profileFieldsHaveTheirLinesAndKeyboards() {
        ProfileDialog form(m_window.get(), CareerProfile{});
        QCOMPARE(form.field(u"salary"_s)->editor()->inputMethodHints(), Qt::ImhDigitsOnly);
        QCOMPARE(form.field(u"experience"_s)->editor()->inputMethodHints(), Qt::ImhMultiLine);
        // A profile with default values shows an empty salary field, not a zero the user would
        // have to delete.
        QCOMPARE(form.field(u"salary"_s)->text(), QString());
        // One, two, three and four lines: each field is taller than the one before.
        const QStringList byLines{u"role"_s, u"stopFactors"_s, u"achievements"_s, u"experience"_s};
        // Starts at 1 because each field is compared with its predecessor. Size hints are used
        // since the form is never shown and so has no final heights; on failure the field's name
        // is printed.
        for (qsizetype i = 1; i < byLines.size(); ++i) {
            QVERIFY2(form.field(byLines[i])->sizeHint().height() >
                         form.field(byLines[i - 1])->sizeHint().height(),
                     qPrintable(byLines[i]));
        }
        form.dialog()->deleteLater();
    }

    // The initial text is three spaces, so the first click tests input that is blank without being
    // empty.
    void experienceDialogRefusesBlank() {
        auto outcome = trackTask(ExperienceDialog::ask(m_window.get(), u"   "_s,
                                                       u"Релевантный опыт"_s, u"Подготовить"_s));
        ModalDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = m_window->findChild<ModalDialog*>(u"experienceDialog"_s)), test::patienceMs);
        auto* confirm = dialog->findChild<QPushButton*>(u"confirmExperienceButton"_s);
        QCOMPARE(confirm->text(), u"Подготовить"_s);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Gives queued work a chance to run before the next checks. Otherwise a dialog that had
        // wrongly accepted the text might not yet be marked as done.
        QCoreApplication::processEvents();
        QVERIFY(!outcome->done);
        QVERIFY(dialog->isVisible());
        dialog->findChild<TextField*>(u"experienceField"_s)->setText(u"  Вела внедрение CRM  "_s);
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, test::patienceMs);
        // The confirmed text arrives without its outer spaces.
        QCOMPARE(outcome->value, std::optional<QString>(u"Вела внедрение CRM"_s));
    }

    void batchChipsShowEachDraft() {
        QList<PreparedApplication> applications;
        const QStringList employers{u"Альфа"_s, u"Бета"_s, u"Гамма"_s};
        for (qsizetype i = 0; i < employers.size(); ++i) {
            // The ids count from 1 while the index counts from 0. Only the second application has
            // no address, which the approve button check at the end needs.
            applications.append(PreparedApplication{
                vacancy(QString::number(i + 1), employers[i], i == 1 ? QString() : hhAddress),
                ApplicationDraft{u"Фокус "_s + employers[i], u"Письмо "_s + employers[i]}});
        }
        BatchDraftDialog form(m_window.get(), applications, {});
        ChoiceChips* chips = form.chips();
        QStringList texts;
        for (int i = 0; i < chips->count(); ++i)
            texts.append(chips->chip(i)->text());
        QCOMPARE(texts, QStringList({u"1. Альфа"_s, u"2. Бета"_s, u"3. Гамма"_s}));
        // Both helpers look the label up again on each call, so they stay right even if choosing a
        // chip replaces the labels.
        const auto shownTitle = [&form] {
            return form.dialog()->findChild<QLabel*>(u"batchVacancyTitle"_s)->text();
        };
        const auto shownLetter = [&form] {
            return form.dialog()->findChild<QLabel*>(u"draftCoverLetter"_s)->text();
        };
        QCOMPARE(chips->selectedIndex(), 0);
        QCOMPARE(shownTitle(), u"Project Manager 1"_s);
        QCOMPARE(shownLetter(), u"Письмо Альфа"_s);
        QVERIFY(form.approveButton()->isEnabled());

        // Chip positions count from zero, so this is the chip labelled "2. Бета". Title, letter
        // and approve button must all change together with the selection.
        chips->chip(1)->click();
        QCOMPARE(form.selectedIndex(), 1);
        QCOMPARE(shownTitle(), u"Project Manager 2"_s);
        QCOMPARE(shownLetter(), u"Письмо Бета"_s);
        // The selected application alone decides the button's state: it is disabled here although
        // the other two have addresses.
        QVERIFY(!form.approveButton()->isEnabled());
        form.dialog()->deleteLater();
    }
};

// The class carries Q_OBJECT and is defined in a source file, so the code moc generates for it has
// to be included after the class.
QTEST_MAIN(TestCareerWidgets)
#include "tst_career_widgets.moc"
