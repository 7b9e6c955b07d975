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

    QWidget* window_ = nullptr;
    QLineEdit* outside_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* save_ = nullptr;
};

void TestKitBottomSheet::init() {
    window_ = new QWidget;
    window_->resize(480, 900);
    outside_ = new QLineEdit(window_);
    outside_->setAccessibleName(u"Снаружи"_s);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    outside_->setFocus();
}

void TestKitBottomSheet::cleanup() {
    delete window_;
}

BottomSheet* TestKitBottomSheet::openSheet(std::shared_ptr<TaskOutcome<Answer>>& outcome,
                                           QWidget* content) {
    if (!content) {
        content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        field_ = new QLineEdit(content);
        field_->setAccessibleName(u"Имя"_s);
        save_ = new QPushButton(u"Сохранить"_s, content);
        layout->addWidget(field_);
        layout->addWidget(save_);
        connect(save_, &QPushButton::clicked, save_,
                [this] { Overlay::enclosing(save_)->accept(u"saved"_s); });
    }
    outcome = trackTask(BottomSheet::show(outside_, content));
    return window_->findChild<BottomSheet*>();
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
    QCOMPARE(QApplication::focusWidget(), field_);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->geometry().bottom(), window_->height() - 1,
                              mirava::test::patienceMs);
    if (how == u"escape"_s) {
        QTest::keyClick(field_, Qt::Key_Escape);
    } else if (how == u"scrim"_s) {
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(20, 20));
    } else {
        QWidget* handle = sheet->handle();
        const QPoint start(handle->width() / 2, 10);
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        QTest::mouseMove(handle, start + QPoint(0, 60));
        QTest::mouseMove(handle, start + QPoint(0, 150));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 150));
    }
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
    QCOMPARE(QApplication::focusWidget(), outside_);
    QTRY_VERIFY_WITH_TIMEOUT(window_->findChildren<BottomSheet*>().isEmpty(),
                             mirava::test::patienceMs);
}

void TestKitBottomSheet::acceptDeliversValue() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    QTest::keyClicks(field_, u"Anna"_s);
    QTest::mouseClick(save_, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(outcome->value.has_value());
    QCOMPARE(outcome->value->toString(), u"saved"_s);
    QCOMPARE(QApplication::focusWidget(), outside_);
}

void TestKitBottomSheet::focusStaysInsideWhileOpen() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    QCOMPARE(QApplication::focusWidget(), field_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), save_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), field_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), save_);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::tallContentIsBoundedByWindow() {
    auto* tall = new QWidget;
    tall->setMinimumHeight(2000);
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome, tall);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), 0, mirava::test::patienceMs);
    QCOMPARE(sheet->panel()->height(), window_->height());
    // A narrow sheet content spans the window; a wide window keeps it at 640.
    window_->resize(1000, 700);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->width(), BottomSheet::maxWidth,
                              mirava::test::patienceMs);
    QCOMPARE(sheet->panel()->height(), 700);
    sheet->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::windowGoneResolvesWithNothing() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    openSheet(outcome);
    delete window_;
    window_ = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QVERIFY(!outcome->value.has_value());
}

void TestKitBottomSheet::shortDragSnapsBack() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->geometry().bottom(), window_->height() - 1,
                              mirava::test::patienceMs);
    const int restingY = sheet->panel()->y();
    QWidget* handle = sheet->handle();
    const QPoint start(handle->width() / 2, 10);
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(0, 20));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), restingY + 20, mirava::test::patienceMs);
    // The handle has moved with the sheet: the same local point is 20 lower.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start);
    QTRY_COMPARE_WITH_TIMEOUT(sheet->panel()->y(), restingY, mirava::test::patienceMs);
    QVERIFY(!outcome->done);
    sheet->dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
}

void TestKitBottomSheet::dialogOverSheetClosesAlone() {
    std::shared_ptr<TaskOutcome<Answer>> outcome;
    BottomSheet* sheet = openSheet(outcome);
    save_->setFocus();
    auto* dialog = new ModalDialog(save_, u"Удалить разговор?"_s, new QWidget);
    QPushButton* cancel = dialog->addCancelButton(u"Отмена"_s);
    auto inner = trackTask(dialog->open());
    QCOMPARE(QApplication::focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Tab); // the only button: focus stays on it
    QCOMPARE(QApplication::focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(inner->done, mirava::test::patienceMs);
    QVERIFY(!inner->value.has_value());
    QCOMPARE(QApplication::focusWidget(), save_);
    QVERIFY(!outcome->done);
    QVERIFY(sheet->isVisible());
    QTest::mouseClick(save_, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, mirava::test::patienceMs);
    QCOMPARE(outcome->value->toString(), u"saved"_s);
}

QTEST_MAIN(TestKitBottomSheet)
#include "tst_kit_bottom_sheet.moc"
