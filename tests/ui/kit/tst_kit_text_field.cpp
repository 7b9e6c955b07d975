/*
 * Checks a labelled text field that can be a one-line or a multi-line editor, with a length limit,
 * counter, limit note, hint, capitalisation and submit key. Tests configure the field first, then
 * show it, and reach the inner editor through `editor()`, whose type depends on `setMultiLine`.
 * Typed keys need an active window and focus, while `setText` and direct insertion do not. Text,
 * counter and note are then compared, as they must agree after each change.
 */
#include "kit/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestKitTextField : public QObject {
    Q_OBJECT

private slots:
    void refusesTextBeyondLimitAndCounts();
    void multiLineKeepsLimitAndGrows();
    void insertionOverTheLimitKeepsWhatFits_data();
    void insertionOverTheLimitKeepsWhatFits();
    void longerSetTextShowsItsStart();
    void counterNearTheLimit();
    void capitalisesWordsAsTyped();
    void hintShowsOnlyWhenFocused();
    void enterSubmits();
};

void TestKitTextField::refusesTextBeyondLimitAndCounts() {
    TextField field(u"Как его или её зовут?"_s);
    field.setMaxLength(24);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QCOMPARE(field.counterText(), u"0/24"_s);
    QCOMPARE(field.editor()->accessibleName(), u"Как его или её зовут?"_s);
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), u"abcdefghijklmnopqrstuvwx"_s);
    QCOMPARE(field.text().size(), 24);
    QCOMPARE(field.counterText(), u"24/24"_s);
    // The field is full at 24 characters, so one more key must change nothing, rather than push
    // out an earlier character.
    QTest::keyClicks(field.editor(), u"y"_s);
    QCOMPARE(field.text(), u"abcdefghijklmnopqrstuvwx"_s);
    QTest::keyClick(field.editor(), Qt::Key_Backspace);
    QCOMPARE(field.counterText(), u"23/24"_s);
    field.setText(u"Очень длинное имя ассистента, больше лимита"_s);
    QCOMPARE(field.text().size(), 24);
}

void TestKitTextField::multiLineKeepsLimitAndGrows() {
    TextField field(u"Личный дневник"_s);
    // Turns the editor into a `QPlainTextEdit` whose height runs from five to nine lines. It comes
    // before `editor()` is used, so the tests look at the editor that is really in place.
    field.setMultiLine(5, 9);
    field.setMaxLength(10);
    field.resize(300, field.sizeHint().height());
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QVERIFY(qobject_cast<QPlainTextEdit*>(field.editor()));
    const int fiveLines = field.editor()->height();
    field.editor()->setFocus();
    // Thirteen keys against a limit of 10: the last three are refused.
    QTest::keyClicks(field.editor(), u"0123456789abc"_s);
    QCOMPARE(field.text(), u"0123456789"_s);
    QCOMPARE(field.counterText(), u"10/10"_s);

    // Zero means no limit, and with it the counter text disappears. The longer texts below need
    // this.
    field.setMaxLength(0);
    QVERIFY(field.counterText().isEmpty());
    // 40 words of 5 letters and 39 spaces make 239 characters without a line break, so any growth
    // comes from wrapping at the field's width.
    field.setText(QStringList(40, u"слово"_s).join(u' '));
    QVERIFY(field.editor()->height() > fiveLines); // long wrapped lines grow it too
    field.setText(u"1\n2\n3\n4\n5\n6\n7"_s);
    QVERIFY(field.editor()->height() > fiveLines);
    const int sevenLines = field.editor()->height();
    // Twelve lines are over the maximum of nine, so the height stops there. The 14 lines below
    // must give the same height.
    field.setText(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"_s);
    QVERIFY(field.editor()->height() > sevenLines);
    const int nineLines = field.editor()->height();
    field.setText(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14"_s);
    QCOMPARE(field.editor()->height(), nineLines);
}

void TestKitTextField::insertionOverTheLimitKeepsWhatFits_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    for (const bool multiLine : {false, true}) {
        const QByteArray kind = multiLine ? "multi-line: " : "one line: ";
        QTest::newRow(QByteArray(kind + "keystroke at the limit").constData())
            << multiLine << 5 << u"abcde"_s << 5 << u"f"_s << u"abcde"_s << true;
        // Six of eight places are taken, so two of the three pasted characters fit. They go in at
        // position 3, giving abc + XY + def: the paste is cut, not the text behind it.
        QTest::newRow(QByteArray(kind + "paste in the middle keeps the text after it").constData())
            << multiLine << 8 << u"abcdef"_s << 3 << u"XYZ"_s << u"abcXYdef"_s << true;
        QTest::newRow(QByteArray(kind + "paste that fits").constData())
            << multiLine << 10 << u"abc"_s << 3 << u"XYZ"_s << u"abcXYZ"_s << false;
        // The limit counts UTF-16 units, and each emoji takes two. After "ab" three are free: the
        // first emoji uses two, and the second is dropped whole rather than split to fill the last
        // one. The text ends at 4 of 5 and still counts as refused.
        QTest::newRow(QByteArray(kind + "no half of a surrogate pair").constData())
            << multiLine << 5 << u"ab"_s << 2 << u"😊😊"_s << u"ab😊"_s << true;
    }
}

// A paste or keystroke over the limit keeps the text around it and as much of
// the insertion as fits, and says that the limit is reached.
void TestKitTextField::insertionOverTheLimitKeepsWhatFits() {
    QFETCH(bool, multiLine);
    QFETCH(int, limit);
    QFETCH(QString, initial);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    TextField field(u"Имя"_s);
    if (multiLine)
        field.setMultiLine(5, 9);
    field.setMaxLength(limit);
    field.resize(300, field.sizeHint().height());
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setText(initial);
    // The initial texts fit their limits, one of them exactly, so being full is not yet a reason
    // for the note. Only a refused insertion brings it.
    QVERIFY(field.limitNote().isEmpty());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field.editor())) {
        QTextCursor position = plain->textCursor();
        position.setPosition(cursor);
        // `textCursor()` returns a copy, so the moved cursor has to be set back before it affects
        // where the text goes in.
        plain->setTextCursor(position);
        plain->insertPlainText(inserted);
    } else {
        auto* line = qobject_cast<QLineEdit*>(field.editor());
        line->setCursorPosition(cursor);
        line->insert(inserted);
    }
    QCOMPARE(field.text(), expected);
    // The counter shows the real length, which can stay under the limit after a refusal: 4/5 in
    // the surrogate pair rows.
    QCOMPARE(field.counterText(), QString::number(expected.size()) + u'/' + QString::number(limit));
    QCOMPARE(!field.limitNote().isEmpty(), refused);
    // `isVisible()` is true only inside a shown window, which is why the field is shown before
    // this point.
    QCOMPARE(field.findChild<QLabel*>(u"limitNote"_s)->isVisible(), refused);

    // A text under the limit takes the note away.
    field.setText(u"a"_s);
    QVERIFY(field.limitNote().isEmpty());
}

void TestKitTextField::longerSetTextShowsItsStart() {
    TextField field(u"Личный дневник"_s);
    field.setMultiLine(5, 9);
    field.setMaxLength(10, TextField::CounterShown::NearLimit);
    field.setText(u"0123456789 и ещё много"_s);
    QCOMPARE(field.text(), u"0123456789"_s);
    // The field is never shown in this test, so `isCounterShown()` has to report the field's own
    // state and not the label's visibility on screen.
    QVERIFY(field.isCounterShown());
    QVERIFY(!field.limitNote().isEmpty());
}

void TestKitTextField::counterNearTheLimit() {
    TextField field(u"Телефон"_s);
    field.setMaxLength(10, TextField::CounterShown::NearLimit);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    auto* counter = field.findChild<QLabel*>(u"lengthCounter"_s);
    // Measured while the field is empty and the counter hidden, as the base for the comparison at
    // the end.
    const int shortHeight = field.sizeHint().height();
    field.setText(u"1234567"_s);
    // With a limit of 10 the counter stays away at 7 characters and appears at 8.
    QVERIFY(!field.isCounterShown());
    QVERIFY(!counter->isVisible());
    field.setText(u"12345678"_s);
    QVERIFY(field.isCounterShown());
    QVERIFY(counter->isVisible());
    QCOMPARE(counter->text(), u"8/10"_s);
    QVERIFY(field.sizeHint().height() > shortHeight); // the counter takes its own line
}

void TestKitTextField::capitalisesWordsAsTyped() {
    TextField field(u"Ваше имя"_s);
    field.setCapitalization(TextField::Capitalization::Words);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), u"anna maria-rose"_s);
    // A new word starts after a space and after a hyphen alike, so all three parts get a capital.
    QCOMPARE(field.text(), u"Anna Maria-Rose"_s);
    // Pasted or set text stays as it is.
    field.setText(u"de la cruz"_s);
    QCOMPARE(field.text(), u"de la cruz"_s);
}

void TestKitTextField::hintShowsOnlyWhenFocused() {
    QWidget window;
    // A second focus target, so that the field can be shown in an active window without having
    // focus itself.
    auto* other = new QLineEdit(&window);
    auto* field = new TextField(u"Как его или её зовут?"_s, &window);
    field->move(0, 40);
    field->setHint(u"Например, Анна"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* editor = qobject_cast<QLineEdit*>(field->editor());
    other->setFocus();
    QVERIFY(editor->placeholderText().isEmpty());
    editor->setFocus();
    QCOMPARE(editor->placeholderText(), u"Например, Анна"_s);
    field->setHint(u"Например, Марк"_s);
    // A hint changed while the editor has focus must show at once, without waiting for the next
    // focus change.
    QCOMPARE(editor->placeholderText(), u"Например, Марк"_s);
    QCOMPARE(editor->accessibleDescription(), u"Например, Марк"_s);
}

void TestKitTextField::enterSubmits() {
    TextField field(u"Сообщение"_s);
    field.setMultiLine(1, 5);
    field.setSubmitOnEnter(true);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QSignalSpy spy(&field, &TextField::submitted);
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), u"hi"_s);
    // Shift with Return breaks the line instead of submitting, so the signal count stays 0 and the
    // text gains a newline.
    QTest::keyClick(field.editor(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(field.text(), u"hi\n"_s);
    QTest::keyClick(field.editor(), Qt::Key_Return);
    // The keypad's Enter is a different key code from Return and must submit as well, which makes
    // two signals.
    QTest::keyClick(field.editor(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(spy.count(), 2);
    // Submitting neither adds a line break nor clears the text; clearing is left to whoever
    // handles the signal.
    QCOMPARE(field.text(), u"hi\n"_s);
}

QTEST_MAIN(TestKitTextField)
#include "tst_kit_text_field.moc"
