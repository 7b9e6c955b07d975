#include "kit/text_field.h"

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
    QTest::keyClicks(field.editor(), u"y"_s);
    QCOMPARE(field.text(), u"abcdefghijklmnopqrstuvwx"_s);
    QTest::keyClick(field.editor(), Qt::Key_Backspace);
    QCOMPARE(field.counterText(), u"23/24"_s);
    field.setText(u"Очень длинное имя ассистента, больше лимита"_s);
    QCOMPARE(field.text().size(), 24);
}

void TestKitTextField::multiLineKeepsLimitAndGrows() {
    TextField field(u"Личный дневник"_s);
    field.setMultiLine(5, 9);
    field.setMaxLength(10);
    field.resize(300, field.sizeHint().height());
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    QVERIFY(qobject_cast<QPlainTextEdit*>(field.editor()));
    const int fiveLines = field.editor()->height();
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), u"0123456789abc"_s);
    QCOMPARE(field.text(), u"0123456789"_s);
    QCOMPARE(field.counterText(), u"10/10"_s);

    field.setMaxLength(0);
    QVERIFY(field.counterText().isEmpty());
    field.setText(QStringList(40, u"слово"_s).join(u' '));
    QVERIFY(field.editor()->height() > fiveLines); // long wrapped lines grow it too
    field.setText(u"1\n2\n3\n4\n5\n6\n7"_s);
    QVERIFY(field.editor()->height() > fiveLines);
    const int sevenLines = field.editor()->height();
    field.setText(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"_s);
    QVERIFY(field.editor()->height() > sevenLines);
    const int nineLines = field.editor()->height();
    field.setText(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14"_s);
    QCOMPARE(field.editor()->height(), nineLines);
}

void TestKitTextField::capitalisesWordsAsTyped() {
    TextField field(u"Ваше имя"_s);
    field.setCapitalization(TextField::Capitalization::Words);
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.editor()->setFocus();
    QTest::keyClicks(field.editor(), u"anna maria-rose"_s);
    QCOMPARE(field.text(), u"Anna Maria-Rose"_s);
    // Pasted or set text stays as it is.
    field.setText(u"de la cruz"_s);
    QCOMPARE(field.text(), u"de la cruz"_s);
}

void TestKitTextField::hintShowsOnlyWhenFocused() {
    QWidget window;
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
    QTest::keyClick(field.editor(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(field.text(), u"hi\n"_s);
    QTest::keyClick(field.editor(), Qt::Key_Return);
    QTest::keyClick(field.editor(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(field.text(), u"hi\n"_s);
}

QTEST_MAIN(TestKitTextField)
#include "tst_kit_text_field.moc"
