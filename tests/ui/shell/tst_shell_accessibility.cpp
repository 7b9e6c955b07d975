/*
 * Reads the interface as assistive tools get it from Qt, and checks roles, names, states, actions
 * and announcements. Most cases open the whole app window through loadedWindow, which writes the
 * settings, builds the window and waits for loading to end. treeOf then takes a list of accessible
 * nodes; it is a snapshot, so it has to be taken again after a change. Cases about announcements
 * and changed names use an event log instead, and the point where the log is created decides which
 * events count. The last two cases show a vacancy list and a chat bubble without the app window.
 */
#include "career/career_match.h"
#include "companion/mirava_chat_message.h"
#include "kit/navigation_bar.h"
#include "kit/switch.h"
#include "kit/text_field.h"
#include "platform/settings_store.h"
#include "screens/app/mirava_app.h"
#include "screens/career/stage_menu.h"
#include "screens/career/vacancy_card.h"
#include "screens/companion/chat_bubble.h"
#include "screens/onboarding/onboarding_page.h"
#include "screens/prompts/assistant_name_field.h"
#include "screens/prompts/gender_choice.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "support/ui/accessibility_probe.h"
#include "support/ui/app_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A filled-in profile's window (or onboarding's, over `settings`), loaded.
std::unique_ptr<test::AppWindow> loadedWindow(const TempDataDir& data,
                                              const QByteArray& settings = test::filledInProfile,
                                              test::AppWindowOptions options = {}) {
    // Written first, since the window reads it while starting. The window goes on working in this
    // folder, so the caller must keep `data` alive longer than the window.
    data.writeSettingsFile(settings);
    auto window = std::make_unique<test::AppWindow>(data, std::move(options));
    // The helper returns a value, so QVERIFY cannot be used here; a window that does not load ends
    // the whole run.
    if (!QTest::qWaitForWindowExposed(window->app.get()) ||
        !QTest::qWaitFor([&] { return !window->state().fields().loading; },
                         mirava::test::patienceMs))
        qFatal("window did not load");
    return window;
}

// Finds the bar by type, not by object name, and gives null when the window has none.
NavigationBar* navigation(const test::AppWindow& window) {
    return window.app->findChild<NavigationBar*>();
}

QList<test::AccessibleNode> treeOf(const test::AppWindow& window) {
    // Lets queued events, such as layout and updates, take effect before the tree is read.
    QCoreApplication::processEvents();
    return test::accessibleTree(window.app.get());
}

CareerMatch match(const QString& title, const QString& employer) {
    CareerMatch m;
    // Joining both parts gives two vacancies with the same title different ids as long as their
    // employers differ.
    m.vacancy.id = title + employer;
    m.vacancy.title = title;
    m.vacancy.employer = employer;
    m.vacancy.alternateUrl = u"https://career.habr.com/vacancies/1"_s;
    m.score = 80;
    return m;
}

} // namespace

// Each screen as a screen reader reads it through Qt's accessible tree, the
// tree AT-SPI and UI Automation are given.
class TestShellAccessibility : public QObject {
    Q_OBJECT

private slots:
    void sections_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("section");
        // The empty section stands for "select nothing": without a profile the window stays on
        // onboarding.
        QTest::newRow("onboarding") << QByteArray("{}") << QString();
        // Plain C strings, because newRow takes one as the row name; the same text then serves as
        // the section id.
        for (const char* section :
             {"today", "companion", "career", "cycle", "compatibility", "profile"})
            QTest::newRow(section) << test::filledInProfile << QString::fromLatin1(section);
    }

    // Every focusable or actionable object has a name, no two of them share
    // role and name, and no container repeats the label inside it.
    void sections() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, section);
        // Declared before the window and therefore destroyed after it, as the window uses this
        // folder.
        TempDataDir data;
        const auto window = loadedWindow(data, settings);
        if (!section.isEmpty())
            window->state().selectSection(section);
        const QList<test::AccessibleNode> tree = treeOf(*window);
        // The whole tree goes into the failure text, since a bare list of names would not show
        // where in the window they sit.
        const QString shown = test::describe(tree);
        QVERIFY2(test::unnamedActionable(tree).isEmpty(),
                 qPrintable(test::unnamedActionable(tree).join(u'\n') + u"\n"_s + shown));
        QVERIFY2(test::repeatedActionableNames(tree).isEmpty(),
                 qPrintable(test::repeatedActionableNames(tree).join(u'\n') + u"\n"_s + shown));
        // A container named like its label would make a reader say the same words twice.
        QVERIFY2(test::containersNamedLikeTheirLabels(tree).isEmpty(),
                 qPrintable(test::containersNamedLikeTheirLabels(tree).join(u'\n')));
        // The window itself is the first node of the list.
        QCOMPARE(tree.first().role, QAccessible::Window);
        QCOMPARE(tree.first().name, u"Mirava"_s);
    }

    // Role, name, state and first action of the controls of each screen.
    void controls_data() {
        // The states column lists what must be set; other states are not checked. An empty action
        // means that the node must offer no action at all.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QTest::newRow("navigation") << u"today"_s << QAccessible::PageTabList << u"Навигация"_s
                                    << QStringList{} << QString();
        // The selected tab is the one expected to take the keyboard focus; for another tab the row
        // asks just that it can be selected.
        QTest::newRow("selected tab") << u"today"_s << QAccessible::PageTab << u"Сегодня"_s
                                      << QStringList{u"selected"_s, u"focusable"_s} << press;
        QTest::newRow("other tab") << u"today"_s << QAccessible::PageTab << u"Карьера"_s
                                   << QStringList{u"selectable"_s} << press;
        QTest::newRow("today page")
            << u"today"_s << QAccessible::Pane << u"Сегодня"_s << QStringList{} << QString();
        QTest::newRow("greeting") << u"today"_s << QAccessible::Heading << u"Доброе утро, Анна"_s
                                  << QStringList{} << QString();
        QTest::newRow("card title") << u"today"_s << QAccessible::Heading
                                    << u"АСТРОЛОГИЧЕСКИЙ ПРОГНОЗ"_s << QStringList{} << QString();
        QTest::newRow("sign") << u"today"_s << QAccessible::Button << u"Рыбы"_s
                              << QStringList{u"focusable"_s} << press;
        QTest::newRow("tarot picture") << u"today"_s << QAccessible::Graphic << u"Колесо Фортуны"_s
                                       << QStringList{} << QString();
        QTest::newRow("profile title")
            << u"profile"_s << QAccessible::Heading << u"Профиль"_s << QStringList{} << QString();
        // On the profile screen a switch and a navigation tab are both called "Карьера", so a node
        // is looked up by role and name together.
        QTest::newRow("module switch") << u"profile"_s << QAccessible::CheckBox << u"Карьера"_s
                                       << QStringList{u"checkable"_s, u"checked"_s} << toggle;
        QTest::newRow("module tab") << u"profile"_s << QAccessible::PageTab << u"Карьера"_s
                                    << QStringList{u"selectable"_s} << press;
        // The row is one button, so its title and its current value are joined into a single name.
        QTest::newRow("assistant row") << u"profile"_s << QAccessible::Button
                                       << u"Ассистент, Лев · мужчина"_s << QStringList{} << press;
        QTest::newRow("career title")
            << u"career"_s << QAccessible::Heading << u"Вакансии, на которые стоит откликнуться"_s
            << QStringList{} << QString();
        QTest::newRow("career card title")
            << u"career"_s << QAccessible::Heading << u"Профессиональный профиль"_s << QStringList{}
            << QString();
        QTest::newRow("career error line")
            << u"career"_s << QAccessible::StaticText
            << u"Не удалось связаться с модулем карьеры."_s << QStringList{} << QString();
        // A combo box opens a list, so its first action is the one for showing a menu and not a
        // press.
        QTest::newRow("compatibility sign")
            << u"compatibility"_s << QAccessible::ComboBox << u"♎ Весы"_s
            << QStringList{u"focusable"_s} << QAccessibleActionInterface::showMenuAction();
        QTest::newRow("cycle title")
            << u"cycle"_s << QAccessible::Heading << u"Мой цикл"_s << QStringList{} << QString();
    }
    void controls() {
        QFETCH(QString, section);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QStringList, states);
        QFETCH(QString, action);
        TempDataDir data;
        const auto window = loadedWindow(data);
        window->state().selectSection(section);
        // Some content, such as the career error line, arrives after the page is shown, so a fresh
        // tree is read on each try.
        QTRY_VERIFY_WITH_TIMEOUT(test::find(treeOf(*window), role, name), mirava::test::patienceMs);
        // Kept in a local variable because `node` points into it and is used to the end of the
        // case.
        const QList<test::AccessibleNode> tree = treeOf(*window);
        const test::AccessibleNode* node = test::find(tree, role, name);
        QVERIFY2(node, qPrintable(test::describe(tree)));
        // The state flags are bit-fields; without the explicit bool the braces would reject them
        // as a narrowing conversion.
        const QHash<QString, bool> has{{u"focusable"_s, bool(node->state.focusable)},
                                       {u"selectable"_s, bool(node->state.selectable)},
                                       {u"selected"_s, bool(node->state.selected)},
                                       {u"checkable"_s, bool(node->state.checkable)},
                                       {u"checked"_s, bool(node->state.checked)}};
        // A state name missing from the table reads as false, so a misspelt row fails instead of
        // passing unnoticed.
        for (const QString& state : states)
            QVERIFY2(has.value(state), qPrintable(state));
        // value(0) gives an empty string for an empty list, so a node without actions fails the
        // comparison and does not crash.
        if (action.isEmpty())
            QVERIFY(node->actions.isEmpty());
        else
            QCOMPARE(node->actions.value(0), action);
    }

    // Each navigation tab's action shows its page, as a click does, and the
    // tab stays selected.
    void tabActionsShowTheirPages() {
        TempDataDir data;
        const auto window = loadedWindow(data);
        NavigationBar* bar = navigation(*window);
        // Runs from the last tab down to 0. The window starts on Today, so the first action
        // already changes the page, and the loop ends on Today, as checked below.
        for (int i = bar->count() - 1; i >= 0; --i) {
            test::doAccessibleAction(bar->button(i), QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
            QCOMPARE(bar->currentIndex(), i);
            const QString label = bar->button(i)->label();
            const QList<test::AccessibleNode> tree = treeOf(*window);
            const test::AccessibleNode* tab = test::find(tree, QAccessible::PageTab, label);
            QVERIFY(tab);
            QVERIFY(tab->state.selected);
            // The page is a pane with the same name as its tab, which ties the two together for a
            // reader.
            QVERIFY2(test::find(tree, QAccessible::Pane, label), qPrintable(label));
        }
        QCOMPARE(window->state().fields().section, u"today"_s);
    }

    // A module switch's action changes the setting as a click does: the
    // section comes and stays through the status ticks.
    void switchActionChangesTheSetting() {
        TempDataDir data;
        test::AppWindowOptions options;
        // A short interval lets several status ticks pass within the waiting time.
        options.refreshInterval = 10ms;
        const auto window = loadedWindow(data, test::filledInProfile, options);
        window->state().selectSection(u"profile"_s);
        auto* connection = window->app->findChild<Switch*>(u"moduleSwitch_connection"_s);
        QVERIFY(connection);
        // The connection module is off in this profile, so the toggle below must switch it on.
        QVERIFY(!connection->isChecked());

        test::doAccessibleAction(connection, QAccessibleActionInterface::toggleAction());
        // The setting changes through the event loop, not within the action call, so it is polled.
        QTRY_VERIFY_WITH_TIMEOUT(window->state().fields().enabledModules.contains(u"connection"_s),
                                 mirava::test::patienceMs);
        // Created after the change, so the three ticks counted all come later. A tick that put the
        // old value back would show in the checks below.
        QSignalSpy ticks(window->state().refreshTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, mirava::test::patienceMs);
        QVERIFY(connection->isChecked());
        QVERIFY(window->state().fields().enabledModules.contains(u"connection"_s));
        QVERIFY(test::find(treeOf(*window), QAccessible::PageTab, u"Связь"_s));
    }

    // A status tick that finds nothing changed changes no name and no
    // description anywhere in the window.
    void quietTicks() {
        TempDataDir data;
        test::AppWindowOptions options;
        options.refreshInterval = 10ms;
        const auto window = loadedWindow(data, test::filledInProfile, options);
        NavigationBar* bar = navigation(*window);
        // Visits every page first, so that they all exist and the ticks are checked against the
        // whole window and not just Today.
        for (int i = 0; i < bar->count(); ++i)
            bar->button(i)->click();
        bar->button(0)->click();
        QSignalSpy ticks(window->state().refreshTimer(), &QTimer::timeout);
        // Lets the effects of the visits settle; the log is created after that, so they are not
        // recorded.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, mirava::test::patienceMs);

        test::AccessibleEventLog log;
        // Five more ticks must pass while the log listens: starting from a count of 3, the wait
        // lasts until 8.
        const int before = int(ticks.count());
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= before + 5, mirava::test::patienceMs);
        QStringList changed;
        // An entry may have no object, so the class and object name are added just when there is
        // one.
        for (const auto& entry : log.entries()) {
            if (entry.type == QAccessible::NameChanged ||
                entry.type == QAccessible::DescriptionChanged)
                changed << (entry.object
                                ? QString::fromLatin1(entry.object->metaObject()->className()) +
                                      u" "_s + entry.object->objectName()
                                : QString()) +
                               u" \""_s + entry.name + u'"';
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(u'\n')));
    }

    // Continuing with answers missing says so once, marks each missing field
    // and moves the focus to the first of them.
    void onboardingErrorMovesFocusToTheField() {
        TempDataDir data;
        const auto window = loadedWindow(data, "{}");
        auto* page = window->app->findChild<OnboardingPage*>();
        QVERIFY(page);
        // Qt reports no focus widget for the application while its window is inactive, so the
        // focus checks need an active window.
        window->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window->app.get()));
        test::AccessibleEventLog log;

        // click() does not itself give the button the focus, so the focus seen below was moved by
        // the page.
        page->continueButton()->click();
        const QString message = u"Заполните данные и выберите имя ассистента"_s;
        // Compared with the whole list, so a second announcement of the same message would fail.
        QCOMPARE(log.shownNames(QAccessible::Notification), QStringList{message});
        // Gender is the first missing answer, and its first segment takes the focus.
        QCOMPARE(QApplication::focusWidget(), page->genderChoice()->segment(0));
        QCOMPARE(page->nameField()->error(), u"Заполните это поле"_s);
        // The error is also the description of the inner editor, since that is the object a reader
        // speaks when it gets the focus.
        QCOMPARE(QAccessible::queryAccessibleInterface(page->nameField()->editor())
                     ->text(QAccessible::Description),
                 u"Заполните это поле"_s);

        // Answers the first two questions and leaves the name empty, so the next attempt has to
        // stop at the name field.
        page->genderChoice()->segment(1)->click();
        // keyClicks turns each character into Latin-1, so a Cyrillic name could not be typed this
        // way.
        QTest::keyClicks(page->assistantNameField()->editor(), u"Lev"_s);
        // The mark goes as soon as the field is filled in, before Continue is pressed again.
        QVERIFY(page->assistantNameField()->error().isEmpty());
        page->continueButton()->click();
        QCOMPARE(QApplication::focusWidget(), page->nameField()->editor());
        // The log keeps the first announcement, so a second attempt makes two. The extra
        // parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(log.shownNames(QAccessible::Notification), (QStringList{message, message}));
        QVERIFY(QAccessible::queryAccessibleInterface(page->genderChoice()->segment(0))
                    ->text(QAccessible::Description)
                    .isEmpty());
    }

    // The career error line is announced once, when it is on screen.
    void careerErrorIsAnnouncedOnce() {
        TempDataDir data;
        // Created before the window, so an announcement made during start-up would be recorded
        // too.
        test::AccessibleEventLog log;
        test::AppWindowOptions options;
        options.refreshInterval = 10ms;
        const auto window = loadedWindow(data, test::filledInProfile, options);
        const QString error = u"Не удалось связаться с модулем карьеры."_s;
        // The error line already exists while Today is on screen; the next check shows that it is
        // not spoken from a hidden page.
        QTRY_VERIFY_WITH_TIMEOUT(window->app->findChild<QWidget*>(u"careerError"_s),
                                 mirava::test::patienceMs);
        QVERIFY(!log.shownNames(QAccessible::Notification).contains(error));
        window->state().selectSection(u"career"_s);
        QTRY_VERIFY_WITH_TIMEOUT(log.shownNames(QAccessible::Notification).contains(error),
                                 mirava::test::patienceMs);
        // Three further ticks pass while the error stays on screen, and the count must remain one.
        QSignalSpy ticks(window->state().refreshTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, mirava::test::patienceMs);
        QCOMPARE(log.shownNames(QAccessible::Notification).count(error), 1);
    }

    // Vacancies repeat their buttons; each names its vacancy.
    void vacancyButtonsCarryTheirVacancy() {
        QWidget list;
        auto* layout = new QVBoxLayout(&list);
        // Both vacancies have the same title, so names built from the title alone would repeat;
        // the employer tells them apart.
        const QList<CareerMatch> matches{match(u"Project Manager"_s, u"Яндекс"_s),
                                         match(u"Project Manager"_s, u"Ozon"_s)};
        // The layout gives each card to `list` as its parent, which deletes them at the end of the
        // case.
        for (const CareerMatch& m : matches)
            layout->addWidget(new VacancyCard(m, std::nullopt, {}));
        list.show();
        const QList<test::AccessibleNode> tree = test::accessibleTree(&list);
        QVERIFY2(test::repeatedActionableNames(tree).isEmpty(), qPrintable(test::describe(tree)));
        QVERIFY(
            test::find(tree, QAccessible::Button, u"Подготовить отклик: Project Manager, Ozon"_s));
        QVERIFY(test::find(tree, QAccessible::Button,
                           u"Открыть на Хабр Карьере: Project Manager, Яндекс"_s));
        // The first card belongs to the first match, so its stage menu must name Яндекс.
        const auto cards = list.findChildren<VacancyCard*>();
        const QString stage = QAccessible::queryAccessibleInterface(cards.first()->stageMenu())
                                  ->text(QAccessible::Name);
        // The spoken name starts with the text seen on the button, so someone who speaks the
        // visible label still addresses the right control.
        QVERIFY2(stage.startsWith(cards.first()->stageMenu()->text()), qPrintable(stage));
        QVERIFY(stage.endsWith(u"Project Manager, Яндекс"_s));
    }

    // A chat bubble is named by its message; who wrote it is said after.
    void chatBubbleIsNamedByItsMessage() {
        ChatBubble bubble(MiravaChatMessage::assistant(u"Расскажите, что случилось."_s));
        bubble.show();
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(bubble.textLabel());
        QCOMPARE(text->text(QAccessible::Name), u"Расскажите, что случилось."_s);
        // The author comes as the description, so the message itself is read first.
        QCOMPARE(text->text(QAccessible::Description), u"Ответ ассистента"_s);
        QAccessibleInterface* copy = QAccessible::queryAccessibleInterface(bubble.copyButton());
        QCOMPARE(copy->text(QAccessible::Name), u"Копировать: Расскажите, что случилось."_s);
        // The description may be missing or repeat the plain action, but it must not read out the
        // message a second time.
        QVERIFY(copy->text(QAccessible::Description).isEmpty() ||
                copy->text(QAccessible::Description) == u"Копировать"_s);
    }
};

QTEST_MAIN(TestShellAccessibility)
#include "tst_shell_accessibility.moc"
