/*
 * Checks the profile page in two settings: alone, fed with hand-made values, and wired to a
 * running shell with a settings file in a temporary directory. The isolated tests build a page
 * whose actions only record their calls, push values in with setValues() and read the labels, rows
 * and switches back. The last test goes through the whole chain instead, from a click on a switch
 * to the shell's navigation bar and then to the stored list. Checks that depend on layout, loading
 * or writing poll with a time limit, while the others expect the result as soon as the call
 * returns.
 */
#include "kit/editorial.h"
#include "kit/navigation_bar.h"
#include "kit/switch.h"
#include "platform/settings_store.h"
#include "screens/profile/module_row.h"
#include "screens/profile/profile_page.h"
#include "screens/profile/shell_profile_page.h"
#include "screens/prompts/widget_prompts.h"
#include "screens/shell/mirava_shell.h"
#include "shell/mirava_shell_state.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// The fixed part of the modules line. Tests put the expected number in front of it, so a wrong
// count and a changed wording both fail the comparison.
const QString countTail =
    u" блоков подключено. Выключенные блоки остаются доступны и их можно вернуть в любой момент."_s;

// A complete set of values, from which a test changes just the fields it is about. The modules are
// the default set, so "tarot" starts switched on and "connection" does not.
ProfileValues filledValues() {
    ProfileValues v;
    v.userName = u"Мира Соколова"_s;
    v.phone = u"+7 900 123-45-67"_s;
    v.sign = u"pisces"_s;
    v.assistantName = u"Анна"_s;
    v.assistantGender = u"female"_s;
    v.enabledModules = defaultEnabledModules();
    return v;
}

} // namespace

class TestProfilePage : public QObject {
    Q_OBJECT

    struct Calls {
        // Counters rather than flags, so that a click which fires its action twice is caught too.
        int editProfile = 0;
        int editAssistant = 0;
        // The id and the new state of each toggle, in the order they arrived.
        QList<std::pair<QString, bool>> toggles;
    };

    // The actions hold `calls` by reference, so the caller must declare its Calls before the page:
    // locals are destroyed in reverse order, and the page then goes first. The page is shown
    // because the tests click on it and measure its layout.
    std::unique_ptr<ProfilePage> makePage(Calls& calls) {
        ProfileActions actions;
        actions.editProfile = [&calls] { ++calls.editProfile; };
        actions.editAssistant = [&calls] { ++calls.editAssistant; };
        actions.toggleModule = [&calls](const QString& id, bool on) {
            calls.toggles.append({id, on});
        };
        auto page = std::make_unique<ProfilePage>(std::move(actions));
        page->resize(480, 900);
        page->show();
        return page;
    }

private slots:
    // Runs once, before the first page is built, so that sizes are measured with the application's
    // own fonts and styles.
    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    // What the page says when the shell knows nothing about the user. Only the modules are filled
    // in; the name, phone, sign and assistant stay at their defaults, and each has its own
    // fallback text, for the sign "♎ Весы".
    void guestWithoutPhone() {
        Calls calls;
        const auto page = makePage(calls);
        ProfileValues values;
        values.enabledModules = defaultEnabledModules();
        page->setValues(values);
        QCOMPARE(page->nameLabel()->plainText(), u"Гость Mirava"_s);
        QCOMPARE(page->phoneLabel()->text(), u"Телефон не указан"_s);
        QCOMPARE(page->signLabel()->text(), u"♎ Весы"_s);
        QCOMPARE(page->assistantSubtitleLabel()->text(), u"Собеседник ещё не выбран"_s);
        QCOMPARE(page->modulesLine()->text(), u"12"_s + countTail);
        QCOMPARE(page->versionLabel()->text(), u"Mirava 0.6.4+34"_s);
    }

    // The sign is given as an id and shown as symbol and title: "pisces" becomes "♓ Рыбы".
    void showsTheShellsValues() {
        Calls calls;
        const auto page = makePage(calls);
        page->setValues(filledValues());
        QCOMPARE(page->nameLabel()->plainText(), u"Мира Соколова"_s);
        QCOMPARE(page->nameLabel()->headlineSize(), 28);
        QCOMPARE(page->signLabel()->text(), u"♓ Рыбы"_s);
        QCOMPARE(page->phoneLabel()->text(), u"+7 900 123-45-67"_s);
    }

    // The name decides first: without one the gender is ignored and the row says that nobody is
    // chosen. With a name, an empty gender reads as male, so "Саша" and "" give "Саша · мужчина".
    void assistantSubtitle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("female") << u"Анна"_s << u"female"_s << u"Анна · женщина"_s;
        QTest::newRow("male") << u"Марк"_s << u"male"_s << u"Марк · мужчина"_s;
        QTest::newRow("no gender") << u"Саша"_s << u""_s << u"Саша · мужчина"_s;
        QTest::newRow("no name") << u""_s << u"female"_s << u"Собеседник ещё не выбран"_s;
    }
    void assistantSubtitle() {
        QFETCH(QString, name);
        QFETCH(QString, gender);
        QFETCH(QString, subtitle);
        Calls calls;
        const auto page = makePage(calls);
        ProfileValues values = filledValues();
        values.assistantName = name;
        values.assistantGender = gender;
        page->setValues(values);
        QCOMPARE(page->assistantSubtitleLabel()->text(), subtitle);
    }

    // The assistant row is as tall as its two lines need, also when a long
    // name wraps on the narrowest window: nothing is cut off.
    void assistantRowShowsBothLinesWhole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("default") << 480 << u"Лев"_s;
        QTest::newRow("narrowest, long name") << 360 << u"Александр Константинович"_s;
    }
    void assistantRowShowsBothLinesWhole() {
        QFETCH(int, width);
        QFETCH(QString, name);
        Calls calls;
        const auto page = makePage(calls);
        ProfileValues values = filledValues();
        values.assistantName = name;
        values.assistantGender = u"male"_s;
        page->setValues(values);
        // The width changes after the values are set, so the row has to find its new height from
        // the resize alone.
        page->resize(width, 900);
        const QPushButton* row = page->assistantRow();
        const QLabel* subtitle = page->assistantSubtitleLabel();
        // A resize reaches the nested layouts through posted events, so the height is polled. Both
        // sides are read again on each try, since the wanted height depends on a width that may
        // still be changing.
        QTRY_COMPARE_WITH_TIMEOUT(subtitle->height(), subtitle->heightForWidth(subtitle->width()),
                                  mirava::test::patienceMs);
        // 64 is the least height, which also holds when both texts are short.
        QVERIFY(row->height() >= 64);
        for (const QLabel* label : row->findChildren<QLabel*>()) {
            // A label without text has nothing that could be cut off.
            if (label->text().isEmpty())
                continue;
            // geometry() is in the coordinates of the label's parent, so comparing it with the
            // row's rect() relies on the labels being direct children of the row.
            QVERIFY2(row->rect().contains(label->geometry()), qPrintable(label->text()));
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->text()));
        }
    }

    // Only ids the page can count add to the number: "connection" is left out and so are unknown
    // ids. For example, career, day and connection are three ids but give "2", while tarot and
    // weather give "1".
    void countLineLeavesConnectionOut_data() {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("count");
        QTest::newRow("career, day, connection")
            << QStringList{u"career"_s, u"day"_s, u"connection"_s} << u"2"_s;
        QTest::newRow("connection only") << QStringList{u"connection"_s} << u"0"_s;
        QTest::newRow("none") << QStringList{} << u"0"_s;
        QTest::newRow("unknown id") << QStringList{u"tarot"_s, u"weather"_s} << u"1"_s;
    }
    void countLineLeavesConnectionOut() {
        QFETCH(QStringList, enabled);
        QFETCH(QString, count);
        Calls calls;
        const auto page = makePage(calls);
        ProfileValues values = filledValues();
        values.enabledModules = QSet<QString>(enabled.cbegin(), enabled.cend());
        page->setValues(values);
        QCOMPARE(page->modulesLine()->text(), count + countTail);
    }

    // The rows come in catalogue order whatever the set holds, and also for modules that are off.
    // Setting the switches from values must not call toggleModule, or showing the page would write
    // back what it has just been told.
    void moduleRowsFollowTheCatalogueAndTheSet() {
        Calls calls;
        const auto page = makePage(calls);
        ProfileValues values = filledValues();
        values.enabledModules = {u"career"_s, u"connection"_s};
        page->setValues(values);
        QStringList ids;
        for (ModuleRow* row : page->moduleRows()) {
            ids.append(row->moduleId());
            QCOMPARE(row->toggle()->isChecked(), values.enabledModules.contains(row->moduleId()));
        }
        QStringList catalogue;
        for (const ModuleEntry& m : miravaModules())
            catalogue.append(m.id);
        QCOMPARE(ids, catalogue);
        QVERIFY(calls.toggles.isEmpty());
    }

    void controlsCallTheShellsActions() {
        Calls calls;
        const auto page = makePage(calls);
        page->setValues(filledValues());
        QTest::mouseClick(page->editProfileButton(), Qt::LeftButton);
        QTest::mouseClick(page->assistantRow(), Qt::LeftButton);
        // The position comes from the catalogue's order. The id is checked before the click, so a
        // reordered catalogue fails here and not with a puzzling toggle.
        ModuleRow* tarot = page->moduleRows().at(3);
        QCOMPARE(tarot->moduleId(), u"tarot"_s);
        QTest::mouseClick(tarot->toggle(), Qt::LeftButton);
        QCOMPARE(calls.editProfile, 1);
        QCOMPARE(calls.editAssistant, 1);
        // Tarot is on by default, so one click reports false. The extra parentheses keep the macro
        // from splitting the list at its commas.
        QCOMPARE(calls.toggles, (QList<std::pair<QString, bool>>{{u"tarot"_s, false}}));
    }

    // The page wired to a running shell: switching "connection" on adds its
    // section to the shell's navigation before anything is written.
    void moduleSwitchChangesTheNavigationAtOnce() {
        TempDataDir dir;
        // Written before the shell opens the store. It names no enabled modules, so the shell
        // starts with its default set.
        dir.writeSettingsFile(R"({"mirava_name": "Мира", "mirava_phone": "+7 900",
                                  "mirava_birthday": "1990-03-07"})");
        ShellDependencies deps;
        deps.openSettings = [path = dir.settingsFilePath()] { return SettingsStore::open(path); };
        MiravaShell shell(new MiravaShellState(std::move(deps)));
        shell.resize(480, 900);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        // The stored values arrive after the window does; until loading ends, the navigation and
        // the fields are not worth comparing.
        QTRY_VERIFY_WITH_TIMEOUT(!shell.state().fields().loading, mirava::test::patienceMs);
        auto* bar = shell.findChild<NavigationBar*>(u"navigationBar"_s);
        // Reads the bar anew on each call, so the same helper serves before and after the click.
        const auto labels = [bar] {
            QStringList texts;
            for (int i = 0; i < bar->count(); ++i)
                texts.append(bar->button(i)->text());
            return texts;
        };
        QVERIFY(!labels().contains(u"Связь"_s));

        // Declared after the shell, so the page is destroyed before the state it was built on.
        std::unique_ptr<ProfilePage> page(static_cast<ProfilePage*>(
            shellProfilePage(shell.state(), std::make_shared<WidgetPrompts>(&shell))));
        page->show();
        QCOMPARE(page->nameLabel()->plainText(), u"Мира"_s);
        QCOMPARE(page->phoneLabel()->text(), u"+7 900"_s);
        ModuleRow* connection = page->moduleRows().at(11);
        QCOMPARE(connection->moduleId(), u"connection"_s);

        QTest::mouseClick(connection->toggle(), Qt::LeftButton);

        // Checked without polling: the section, the switch and the line must be right once the
        // click returns, whether or not the store has been written. The line still says 12,
        // because "connection" is not counted.
        QVERIFY(labels().contains(u"Связь"_s));
        QVERIFY(connection->toggle()->isChecked());
        QCOMPARE(page->modulesLine()->text(), u"12"_s + countTail);

        // Reads the settings through a store of its own, so the list must really have been
        // written. The key is absent until then, which value_or() turns into an empty list.
        const auto store = dir.openSettings();
        QTRY_VERIFY_WITH_TIMEOUT(store->textList(u"mirava_enabled_modules"_s)
                                     .value_or(QStringList())
                                     .contains(u"connection"_s),
                                 mirava::test::patienceMs);
    }
};

QTEST_MAIN(TestProfilePage)
#include "tst_profile_page.moc"
