/*
 * Tests how a modal bottom sheet opens, holds focus, follows drags and resolves the task that
 * waits for its answer. Before each test init builds an active window with a focused field outside
 * the sheet, and openSheet shows a sheet from that field and tracks its task. The tests then send
 * real key and mouse events and wait for the outcome: a value when the save button accepts,
 * nothing when the sheet is dismissed or its window goes away.
 */
#include "kit/bottom_sheet.h"
#include "kit/modal_dialog.h"
#include "support/patience.h"
#include "task_outcome.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;

using Answer = std::optional<QVariant>;

class TestKitBottomSheet : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void closesWithoutAnswer_data();
    void closesWithoutAnswer();
    void acceptDeliversValue();
    void focusStaysInsideWhileOpen();
    void tallContentIsBoundedByWindow();
    void windowGoneResolvesWithNothing();
    void shortDragSnapsBack();
    void dialogOverSheetClosesAlone();

private:
    // Opens a sheet with a field and a save button answering "saved".
    BottomSheet* openSheet(std::shared_ptr<TaskOutcome<Answer>>& outcome,
                           QWidget* content = nullptr);

    // Parent of the widgets in a test, the open sheet included, so deleting it clears them all.
    QWidget* m_window = nullptr;
    QLineEdit* m_outside = nullptr;
    // This field and the save button are set only when openSheet builds its default content; a
    // test that passes its own content must not use them.
    QLineEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
};

void TestKitBottomSheet::init() {
    m_window = new QWidget;
    m_window->resize(480, 900);
    m_outside = new QLineEdit(m_window);
    m_outside->setAccessibleName(u"Снаружи"_s);
    m_window->show();
    // Without an active window QApplication::focusWidget() returns null, and the focus checks in
    // the tests would fail.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_outside->setFocus();
}

void TestKitBottomSheet::cleanup() {
    // Deleting null does nothing, so a test may destroy the window itself as long as it resets the
    // pointer.
    delete m_window;
}

BottomSheet* TestKitBottomSheet::openSheet(std::shared_ptr<TaskOutcome<Answer>>& outcome,
                                           QWidget* content) {
    if (!content) {
        content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        m_field = new QLineEdit(content);
        m_field->setAccessibleName(u"Имя"_s);
        m_save = new QPushButton(u"Сохранить"_s, content);
        layout->addWidget(m_field);
        layout->addWidget(m_save);
        // The enclosing overlay is looked up at click time, because the content has not been
        // handed to a sheet yet when this connection is made.
        connect(m_save, &QPushButton::clicked, m_save,
                [this] { Overlay::enclosing(m_save)->accept(u"saved"_s); });
    }
    // The task runs at once up to its first suspension, so the sheet can already be found as a
    // child of the window on the next line.
    outcome = trackTask(BottomSheet::show(m_outside, content));
    return m_window->findChild<BottomSheet*>();
}

void TestKitBottomSheet::closesWithoutAnswer_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("escape") << u"escape"_s;
    QTest::newRow("scrim click") << u"scrim"_s;
    QTest::newRow("handle dragged down") << u"drag"_s;
}

void TestKitBottomSheet::closesWithoutAnswer() {
    QFETCH(QString, how);
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome);
    QVERIFY(sheet);
    QCOMPARE(QApplication::focusWidget(), m_field);
    // QRect::bottom() is y + height - 1, so a panel resting on the lower edge of a 900 pixel
    // window has bottom 899. Waiting for it lets the sheet settle before the click or drag.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->geometry().bottom(), m_window->height() - 1,
                              mirava::test::patienceMs);
    if (how == u"escape"_s) {
        QTest::keyClick(m_field, Qt::Key_Escape);
    } else if (how == u"scrim"_s) {
        // The sheet widget itself receives this click; the point near the top left corner lies
        // outside the short panel at the bottom.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(20, 20));
    } else {
        QWidget* handle = sheet->handle();
        const QPoint start(handle->width() / 2, 10);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        // Offsets are local to the handle, which moves with the sheet, so the pull ends at least
        // 150 pixels down, far beyond the 20 that shortDragSnapsBack uses.
        QTest::mouseMove(handle, start + QPoint(0, 60));
        QTest::mouseMove(handle, start + QPoint(0, 150));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 150));
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
    // Checked without waiting: focus has to be back on the opener by the time the task resolves.
    QCOMPARE(QApplication::focusWidget(), m_outside);
    // The sheet widget may outlive its answer for a while, so its removal is waited for
    // separately.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<BottomSheet*>().isEmpty(),
                             mirava::test::patienceMs);
}

void TestKitBottomSheet::acceptDeliversValue() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    QTest::keyClicks(m_field, u"Anna"_s);
    QTest::mouseClick(m_save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(outcome->value.has_value());
    QCOMPARE(outcome->value->toString(), u"saved"_s);
    QCOMPARE(QApplication::focusWidget(), m_outside);
}

void TestKitBottomSheet::focusStaysInsideWhileOpen() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    QCOMPARE(QApplication::focusWidget(), m_field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_save);
    // Tab from the last control wraps to the first, and Backtab below wraps the other way. If
    // focus leaked out, the field behind the sheet would be the one to take it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), m_save);
    // Escape is sent to the button here, so closing must not depend on the text field having the
    // focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::tallContentIsBoundedByWindow() {
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome, tall);
    // Content at least 2000 high cannot fit into 900, so the panel stops at the top edge and takes
    // the window's height.
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), 0, mirava::test::patienceMs);
    QCOMPARE(sheet->panel()->height(), m_window->height());
    // A narrow sheet content spans the window; a wide window keeps it at 640.
    m_window->resize(1000, 700);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->width(), BottomSheet::maxWidth,
                              mirava::test::patienceMs);
    // The height limit follows the resize too: 700 now instead of 900.
    QCOMPARE(sheet->panel()->height(), 700);
    sheet->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::windowGoneResolvesWithNothing() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    delete m_window;
    // Keeps cleanup from deleting the window a second time. The outcome record is shared with the
    // task, so it can still be read after the widgets are gone.
    m_window = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
}

void TestKitBottomSheet::shortDragSnapsBack() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->geometry().bottom(), m_window->height() - 1,
                              mirava::test::patienceMs);
    // Read only after the panel has settled; a position taken during the slide would make both
    // comparisons below wrong.
    const int restingY = sheet->panel()->y();
    QWidget* handle = sheet->handle();
    const QPoint start(handle->width() / 2, 10);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(0, 20));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), restingY + 20, mirava::test::patienceMs);
    // The handle has moved with the sheet: the same local point is 20 lower.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), restingY, mirava::test::patienceMs);
    // A drag of 20 is too short to dismiss, so the task must still be waiting.
    QVERIFY(!outcome->done);
    sheet->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::dialogOverSheetClosesAlone() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome);
    // Moves focus off the field that gets it by default, so the later check proves that the dialog
    // returns it to the button that opened it.
    m_save->setFocus();
    auto* dialog = new ModalDialog(m_save, u"Удалить разговор?"_s, new QWidget);
    QPushButton* cancel = dialog->addCancelButton(u"Отмена"_s);
    auto inner = trackTask(dialog->open());
    QCOMPARE(QApplication::focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Tab); // the only button: focus stays on it
    QCOMPARE(QApplication::focusWidget(), cancel);
    // Only the topmost overlay may react to Escape: the dialog resolves empty while the sheet's
    // task keeps waiting.
    QTest::keyClick(cancel, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(inner->done, mirava::test::patienceMs);
    QVERIFY(!inner->value.has_value());
    QCOMPARE(QApplication::focusWidget(), m_save);
    QVERIFY(!outcome->done);
    QVERIFY(sheet->isVisible());
    // The sheet must still work after the dialog closes, so its save button has to deliver the
    // answer as usual.
    QTest::mouseClick(m_save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value->toString(), u"saved"_s);
}

QTEST_MAIN(TestKitBottomSheet)
#include "tst_kit_bottom_sheet.moc"
