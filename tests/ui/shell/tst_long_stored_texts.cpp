/*
 * Starts a shell on a settings file whose name, phone, assistant name and journal entry are each
 * about a megabyte long, and checks how they travel from the store through the shell's fields to
 * the widgets. The texts are cut on the way into the fields, and widgets such as the journal card
 * may shorten them further for display. The store must still hold the full texts afterwards. Two
 * tests leave the shell out and give a long text straight to a single widget.
 */
#include "kit/clamped_text.h"
#include "kit/editorial.h"
#include "kit/navigation_bar.h"
#include "kit/text_field.h"
#include "platform/settings_store.h"
#include "screens/prompts/journal_sheet.h"
#include "screens/shell/mirava_shell.h"
#include "screens/today/journal_card.h"
#include "screens/today/today_header.h"
#include "shell/mirava_shell_state.h"
#include "shell/profile_text_limits.h"
#include "shell/shell_settings_keys.h"
#include "support/patience.h"
#include "support/temp_data_dir.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

namespace {

// Counted in UTF-16 units, as QString does; in the file the Cyrillic texts take two bytes for each
// of them.
constexpr qsizetype megabyte = 1024 * 1024;

// One word of a megabyte: nothing to break a line at.
const QString longJournal = QString(megabyte, u'ж');
// A name of surrogate pairs after one letter, so that every even cut falls
// inside a pair.
const QString longName = u"А"_s + QString(u"😊"_s).repeated(megabyte / 2);
// These letters and digits are one unit each, so a cut falls exactly on the limit and the tests
// can compare sizes, unlike with the name.
const QString longAssistantName = QString(megabyte, u'Л');
const QString longPhone = QString(megabyte, u'7');

// Adds quotes but escapes nothing, so the text must hold no quotes, backslashes or control
// characters. The four long texts hold none.
QByteArray jsonText(const QString& text) {
    return '"' + text.toUtf8() + '"';
}

} // namespace

// Stored texts far longer than the editors accept reach the first screen,
// shown cut, and the stored values stay whole.
class TestLongStoredTexts : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDataDir> m_dir;
    // Reset before m_dir in cleanup(), so the shell is gone before its settings directory is.
    std::unique_ptr<MiravaShell> m_shell;

    // Writes the file first, since the shell reads it while starting, and returns when loading has
    // ended and the first screen has been painted. The QVERIFY macros cannot be used in a function
    // that returns a reference, so a failed start ends the whole run with qFatal(). The shell
    // stays valid until cleanup().
    MiravaShell& startLoaded() {
        m_dir->writeSettingsFile(
            "{\"mirava_name\": " + jsonText(longName) +
            ", \"mirava_phone\": " + jsonText(longPhone) +
            ", \"mirava_birthday\": \"1994-10-03\", \"mirava_assistant_name\": " +
            jsonText(longAssistantName) + ", \"mirava_journal_entry\": " + jsonText(longJournal) +
            "}");
        ShellDependencies deps;
        deps.openSettings = [path = m_dir->settingsFilePath()] {
            return SettingsStore::open(path);
        };
        m_shell = std::make_unique<MiravaShell>(new MiravaShellState(std::move(deps)));
        m_shell->resize(480, 900);
        m_shell->show();
        if (!QTest::qWaitForWindowExposed(m_shell.get()))
            qFatal("shell window not exposed");
        if (!QTest::qWaitFor([&] { return !m_shell->state().fields().loading; },
                             mirava::test::patienceMs))
            qFatal("start-up did not finish");
        // Lays out and paints the first screen.
        m_shell->grab();
        return *m_shell;
    }

private slots:
    void initTestCase() { theme::applyApplicationTheme(*qApp); }
    void init() { m_dir = std::make_unique<TempDataDir>(); }
    void cleanup() {
        m_shell.reset();
        m_dir.reset();
    }

    void firstScreenShowsTheTextsCut() {
        MiravaShell& s = startLoaded();
        // The limit is 80: after the single letter the pairs take units 2-3, 4-5 and so on up to
        // 80-81. Keeping 79 leaves the letter and 39 whole pairs.
        const ShellFields& fields = s.state().fields();
        // The name's 80th unit would split a pair: the cut keeps 79.
        QCOMPARE(fields.userName, longName.left(profile_text_limits::userName - 1));
        // Half a pair at the end would make the text invalid UTF-16.
        QVERIFY(fields.userName.isValidUtf16());
        QCOMPARE(fields.phone.size(), profile_text_limits::phone);
        QCOMPARE(fields.assistantName.size(), profile_text_limits::assistantName);
        QCOMPARE(fields.journalEntry.size(), profile_text_limits::journalEntry);

        auto* header = s.findChild<TodayHeader*>(u"todayHeader"_s);
        QVERIFY(header);
        QVERIFY(header->greeting().contains(fields.userName));
        auto* journal = s.findChild<JournalCard*>(u"journalCard"_s);
        QVERIFY(journal && journal->isVisible());
        // The entry in the fields is already cut to its limit but is still far too long for the
        // card, which shortens it a second time to its own number of lines.
        QCOMPARE(journal->entry()->shownLines().size(), JournalCard::maxLines);
        QVERIFY(journal->entry()->isElided());
        QVERIFY(journal->entry()->shownLines().constLast().endsWith(u'…'));
        auto* navigation = s.findChild<NavigationBar*>(u"navigationBar"_s);
        // The assistant's name is also the caption of the second navigation button, so a long one
        // reaches the bar as well.
        QCOMPARE(navigation->button(1)->text(), fields.assistantName);

        s.state().selectSection(u"profile"_s);
        // Polled until the page exists, because the next lines use the pointer.
        QTRY_VERIFY_WITH_TIMEOUT(s.sectionPage(u"profile"_s), mirava::test::patienceMs);
        // Forces the profile page to lay out and paint with the long texts too.
        s.grab();
        QCOMPARE(
            s.sectionPage(u"profile"_s)->findChild<EditorialLabel*>(u"profileName"_s)->plainText(),
            fields.userName);
        QCOMPARE(s.sectionPage(u"profile"_s)->findChild<QLabel*>(u"profilePhone"_s)->text(),
                 fields.phone);

        // Reading cut nothing from the stored values.
        const std::shared_ptr<SettingsStore> stored = m_dir->openSettings();
        // Read through a new store after both pages were shown, so writing the cut texts back at
        // any point before would be noticed.
        QCOMPARE(stored->text(shell_keys::name), longName);
        QCOMPARE(stored->text(shell_keys::phone), longPhone);
        QCOMPARE(stored->text(shell_keys::assistantName), longAssistantName);
        QCOMPARE(stored->text(shell_keys::journalEntry), longJournal);
    }

    void journalEditorShowsItsLimitAndRefusesMore() {
        MiravaShell& s = startLoaded();
        auto* journal = s.findChild<JournalCard*>(u"journalCard"_s);
        QTest::mouseClick(journal->editButton(), Qt::LeftButton);
        JournalSheet* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = s.findChild<JournalSheet*>()), mirava::test::patienceMs);
        TextField* field = sheet->textField();
        // The editor starts with the cut entry, which is exactly at the limit, so the very next
        // key must be refused.
        QCOMPARE(field->text(), longJournal.left(profile_text_limits::journalEntry));
        QVERIFY(field->isCounterShown());
        QCOMPARE(field->counterText(), u"5000/5000"_s);

        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
        QApplication::sendEvent(field->editor(), &press);
        QCOMPARE(field->text().size(), profile_text_limits::journalEntry);
        // The entry consists of "ж" alone, so an "a" would show that the key got in by pushing
        // something else out.
        QVERIFY(!field->text().contains(u'a'));
        QVERIFY(!field->limitNote().isEmpty());
        // A note with text could still be hidden; isVisible() also needs all its parents to be
        // shown.
        QVERIFY(field->findChild<QLabel*>(u"limitNote"_s)->isVisible());
    }

    // The journal card alone lays out only what it shows, whatever it is given.
    void journalCardCutsAMegabyteWord() {
        JournalCard card({});
        card.resize(400, 300);
        // The full megabyte goes in, with no state in front to cut it, and it has no space to
        // break at. The card has to limit its own work and still end up with its number of lines.
        card.setEntry(longJournal);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        card.grab();
        QCOMPARE(card.entry()->shownLines().size(), JournalCard::maxLines);
        QVERIFY(card.entry()->isElided());
    }

    // A headline word longer than a line wraps instead of running out of it.
    void longWordInAHeadlineWraps() {
        const QString word(profile_text_limits::userName, u'w');
        EditorialLabel label(u"Добрый вечер, "_s + word, 28);
        QCOMPARE(label.plainText(), u"Добрый вечер, "_s + word);
        // At a width of 300 the headline needs at least three lines of size 28, so 84 in height.
        QVERIFY(label.heightForWidth(300) >= 3 * 28);
        // U+200B is a zero-width space, an invisible place where a line may break. A headline of
        // ordinary words must not contain one, and plainText() above must give back the long word
        // exactly as it was passed in.
        QVERIFY(!EditorialLabel(u"Добрый вечер, Анна"_s, 28).text().contains(QChar(0x200B)));
    }
};

QTEST_MAIN(TestLongStoredTexts)
#include "tst_long_stored_texts.moc"
