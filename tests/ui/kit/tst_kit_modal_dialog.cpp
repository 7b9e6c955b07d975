/*
 * Opens modal dialogs over a plain window and checks how they are answered, where the panel sits
 * and how it grows with its content. A fresh window is built before each test and deleted after
 * it, with a line edit that holds the focus until a dialog opens. trackTask() follows the task
 * returned by open(), and its outcome is read once done turns true. Accepting gives the value
 * passed to addAcceptButton(), while cancelling gives no value.
 */
#include "kit/focus_ring.h"
#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "support/patience.h"
#include "task_outcome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;

using Answer = std::optional<QVariant>;

// QTest calls init() and cleanup() around every data row too, so rows cannot affect each other
// through the window.
class TestKitModalDialog : public QObject {
    Q_OBJECT

private slots:
    // Keys reach the dialog as in the application, past its keyboard handling.
    void initTestCase() { focus_ring::install(); }
    void init();
    void cleanup();
    void keysAndButtonsAnswer_data();
    void keysAndButtonsAnswer();
    void centredAndBoundedByWindow();
    void growingContentGetsItsRoom();

private:
    // Parent of m_outside, which is deleted along with it.
    QWidget* m_window = nullptr;
    // Stands for the field the user was in: it has the focus before a dialog opens and must have
    // it again afterwards.
    QLineEdit* m_outside = nullptr;
};

void TestKitModalDialog::init() {
    m_window = new QWidget;
    m_window->resize(480, 900);
    m_outside = new QLineEdit(m_window);
    m_window->show();
    // When this fails, QTest does not go on to run the test function.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_outside->setFocus();
}

void TestKitModalDialog::cleanup() {
    delete m_window;
}

// An action is a word that the test matches in its chain of branches. A word without a branch of
// its own ends up as the scrim click, so a new row needs a new branch.
void TestKitModalDialog::keysAndButtonsAnswer_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("answered");
    QTest::newRow("Escape cancels") << u"escape"_s << false;
    QTest::newRow("Enter in the field presses the default button") << u"enter"_s << true;
    QTest::newRow("cancel button") << u"cancel"_s << false;
    QTest::newRow("Space on the focused cancel button") << u"space-cancel"_s << false;
    // Read together with the Space row above: Space presses the button that has the focus, while
    // Enter goes to the default button even when Cancel has the focus.
    QTest::newRow("Enter with the cancel button focused still saves")
        << u"enter-on-cancel"_s << true;
    QTest::newRow("scrim click cancels") << u"scrim"_s << false;
}

void TestKitModalDialog::keysAndButtonsAnswer() {
    QFETCH(QString, action);
    QFETCH(bool, answered);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* field = new QLineEdit(content);
    field->setAccessibleName(u"Имя"_s);
    layout->addWidget(new QLabel(u"История будет удалена только с этого устройства."_s));
    layout->addWidget(field);
    auto* dialog = new ModalDialog(m_outside, u"Ваш собеседник"_s, content);
    QPushButton* cancel = dialog->addCancelButton(u"Отмена"_s);
    QPushButton* save = dialog->addAcceptButton(u"Сохранить"_s, u"male"_s);
    dialog->setDefaultButton(save);
    auto outcome = trackTask(dialog->open());
    // Checked with no waiting, so open() itself has to move the focus into the content before it
    // hands back its task.
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(cancel->accessibleName(), u"Отмена"_s);

    if (action == u"escape"_s) {
        QTest::keyClick(field, Qt::Key_Escape);
    } else if (action == u"enter"_s) {
        QTest::keyClick(field, Qt::Key_Return);
    } else if (action == u"cancel"_s) {
        QTest::mouseClick(cancel, Qt::LeftButton);
    } else if (action == u"space-cancel"_s) {
        // A single Tab leads from the field to Cancel, so Cancel comes before Save in the Tab
        // order.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, Qt::Key_Space);
    } else if (action == u"enter-on-cancel"_s) {
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Enter);
    } else {
        // At this window width the panel starts 24 px from the left, so the point (5, 5) hits the
        // dialog but not the panel.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value.has_value(), answered);
    if (answered)
        QCOMPARE(outcome->value->toString(), u"male"_s);
    QCOMPARE(QApplication::focusWidget(), m_outside);
    // The dialog may go away later than its answer comes, hence a second wait. No closed dialog
    // may stay behind under the window.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<ModalDialog*>().isEmpty(),
                             mirava::test::patienceMs);
}

void TestKitModalDialog::centredAndBoundedByWindow() {
    auto* dialog =
        new ModalDialog(m_outside, u"Удалить разговор?"_s, new QLabel(u"История будет удалена."_s));
    dialog->addCancelButton(u"Отмена"_s);
    auto outcome = trackTask(dialog->open());
    QWidget* panel = dialog->panel();
    // The panel keeps 24 px free on either side: 480 - 48 = 432 wide, starting at 24.
    QCOMPARE(panel->width(), 480 - 48);
    QCOMPARE(panel->x(), 24);
    QVERIFY(qAbs(panel->y() + panel->height() / 2 - 450) <= 1); // centred, odd heights round
    m_window->resize(1200, 800);
    // In a window of 1200 the side margins no longer decide the width, and maxWidth caps it. The
    // wait lets the resize reach the open dialog.
    QTRY_COMPARE_WITH_TIMEOUT(panel->width(), ModalDialog::maxWidth, mirava::test::patienceMs);
    QCOMPARE(panel->x(), (1200 - ModalDialog::maxWidth) / 2);
    // Ends the task within the test, before cleanup() deletes the window.
    dialog->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

// A multi-line field that takes more lines while the dialog is open stays
// whole: the panel grows with it, its bottom edge never cut.
void TestKitModalDialog::growingContentGetsItsRoom() {
    auto* field = new TextField(u"Факты для отклика"_s);
    field->setMultiLine(5, 10);
    auto* dialog = new ModalDialog(m_outside, u"Релевантный опыт"_s, field);
    dialog->addCancelButton(u"Отмена"_s);
    auto outcome = trackTask(dialog->open());
    QWidget* panel = dialog->panel();
    const int before = panel->height();
    // Twelve line breaks make thirteen lines, more than either number given to setMultiLine().
    field->setText(u"строка\n"_s.repeated(12));
    QTRY_VERIFY_WITH_TIMEOUT(panel->height() > before, mirava::test::patienceMs);
    // Delivers layout requests still in the queue, so that the boxes compared below are the
    // settled ones and not a step in between.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect fieldBox(field->mapTo(panel, QPoint(0, 0)), field->size());
    QVERIFY(panel->rect().contains(fieldBox));
    dialog->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

QTEST_MAIN(TestKitModalDialog)
#include "tst_kit_modal_dialog.moc"
