/*
 * Checks that the two sign selectors of the compatibility page drive everything it shows: a choice
 * in either one changes the page's state, and with it the score ring, its label, the pair line and
 * the detail texts. Signs are chosen through the drop-down fields, by key, wheel or index, and the
 * results are read back from the widgets, mostly without a wait because the update is immediate.
 * The other tests cover the list of signs, the fit in a narrow window and a saved picture of the
 * page.
 */
#include "kit/editorial.h"
#include "kit/outlined_drop_down.h"
#include "kit/page.h"
#include "screens/compatibility/compatibility_detail.h"
#include "screens/compatibility/compatibility_page.h"
#include "screens/compatibility/compatibility_ring.h"
#include "screens/compatibility/sign_selector.h"
#include "support/patience.h"
#include "support/screenshot_folder.h"
#include "theme/application_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using namespace mirava;

namespace {

// One notch of a mouse wheel turned towards the user over the middle of
// `widget`, delivered as the window system delivers it (spontaneous, so that
// an unhandled turn travels on to the parents).
void turnWheelDown(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    // Angles are in eighths of a degree, so 120 is one notch of 15 degrees, and the minus sign
    // turns it towards the user. The pixel delta stays empty, as with an ordinary mouse wheel.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Calls notify directly because QCoreApplication::sendEvent would reset the spontaneous flag
    // set above.
    QApplication::instance()->notify(widget, &event);
}

} // namespace

class TestCompatibilityPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    // Pins the starting pair and all that follows from it. The accessible name joins the score and
    // the label, so a screen reader gets both.
    void startsWithLibraAndLeo() {
        CompatibilityPage page;
        page.resize(480, 900);
        page.show();
        QCOMPARE(page.yourSelector()->value(), u"libra"_qs);
        QCOMPARE(page.partnerSelector()->value(), u"leo"_qs);
        QCOMPARE(page.yourSelector()->field()->currentText(), u"♎ Весы"_qs);
        QCOMPARE(page.ring()->score(), 80);
        QCOMPARE(page.ring()->label(), u"ГАРМОНИЯ"_qs);
        QCOMPARE(page.ring()->accessibleName(), u"80%, ГАРМОНИЯ"_qs);
        QCOMPARE(page.ring()->size(), QSize(146, 146));
        QCOMPARE(page.pairLine()->plainText(), u"♎ Весы + ♌ Лев"_qs);
        QVERIFY(page.summary()->text().startsWith(u"Ваши различия"_qs));
        QCOMPARE(page.details().at(0)->text(),
                 u"Один приносит движение и смелость, другой — внимание к нюансам и "
                 u"эмоциональную глубину."_qs);
    }

    void listsTheTwelveSignsInOrder() {
        SignSelector selector(u"ВЫ"_qs, u"aries"_qs);
        OutlinedDropDown* field = selector.field();
        QCOMPARE(field->count(), 12);
        QCOMPARE(field->itemText(0), u"♈ Овен"_qs);
        QCOMPARE(field->itemText(6), u"♎ Весы"_qs);
        QCOMPARE(field->itemText(11), u"♓ Рыбы"_qs);
        // Each entry shows a symbol with a name and carries the sign's id as its data; the id is
        // what the selector reports.
        QCOMPARE(field->itemData(8).toString(), u"sagittarius"_qs);
        QCOMPARE(field->accessibleName(), u"ВЫ"_qs);
        QVERIFY(field->focusPolicy() & Qt::TabFocus);

        QSignalSpy chosen(&selector, &SignSelector::changed);
        // Clearing the choice must not be reported as a sign. Moving on to index 3 then gives
        // exactly one signal, carrying the id of that entry.
        field->setCurrentIndex(-1);
        QCOMPARE(chosen.count(), 0);
        field->setCurrentIndex(3);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), u"cancer"_qs);
    }

    void choosingSignsUpdatesTheResult_data() {
        QTest::addColumn<QString>("yourSign");
        QTest::addColumn<QString>("partnerSign");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("pair");
        // The order of the pair counts: the first two rows hold the same signs, yet score 75 and
        // 73 and get different labels. The other rows add the same sign twice, at 94, and a low
        // score of 64 that shares its label with 73.
        QTest::newRow("aries+leo")
            << u"aries"_qs << u"leo"_qs << 75 << u"ГАРМОНИЯ"_qs << u"♈ Овен + ♌ Лев"_qs;
        QTest::newRow("leo+aries")
            << u"leo"_qs << u"aries"_qs << 73 << u"ПРИТЯЖЕНИЕ"_qs << u"♌ Лев + ♈ Овен"_qs;
        QTest::newRow("libra+libra")
            << u"libra"_qs << u"libra"_qs << 94 << u"СИЛЬНЫЙ СОЮЗ"_qs << u"♎ Весы + ♎ Весы"_qs;
        QTest::newRow("aries+libra")
            << u"aries"_qs << u"libra"_qs << 64 << u"ПРИТЯЖЕНИЕ"_qs << u"♈ Овен + ♎ Весы"_qs;
    }
    void choosingSignsUpdatesTheResult() {
        QFETCH(QString, yourSign);
        QFETCH(QString, partnerSign);
        QFETCH(int, score);
        QFETCH(QString, label);
        QFETCH(QString, pair);
        CompatibilityPage page;
        page.resize(480, 900);
        page.show();
        // Pick through the keyboard, as a user without a mouse would.
        for (auto [selector, id] : {std::pair{page.yourSelector(), yourSign},
                                    std::pair{page.partnerSelector(), partnerSign}}) {
            OutlinedDropDown* field = selector->field();
            // The id has to be in the list: findData returns -1 for an unknown one, an index the
            // keys can't reach, and the loop below would not end.
            const int target = field->findData(id);
            // From the starting index 6, aries at 0 takes six presses of Up. A partner that is
            // already leo needs none, so the loop is skipped.
            const Qt::Key key = target < field->currentIndex() ? Qt::Key_Up : Qt::Key_Down;
            while (field->currentIndex() != target)
                QTest::keyClick(field, key);
        }
        QCOMPARE(page.state().yourSign, yourSign);
        QCOMPARE(page.state().partnerSign, partnerSign);
        QCOMPARE(page.ring()->score(), score);
        QCOMPARE(page.ring()->label(), label);
        QCOMPARE(page.pairLine()->plainText(), pair);
        QCOMPARE(page.details().size(), 3);
        for (CompatibilityDetail* detail : page.details())
            QVERIFY(!detail->text().isEmpty());
    }

    void selectorsShareTheWidthAndFitANarrowWindow() {
        CompatibilityPage page;
        page.resize(360, 600);
        page.show();
        OutlinedDropDown* field = page.partnerSelector()->field();
        field->setCurrentIndex(field->findData(u"sagittarius"_qs));
        QTRY_VERIFY_WITH_TIMEOUT(page.yourSelector()->width() > 0, mirava::test::patienceMs);
        // An odd width can't be halved evenly, so one pixel of difference is allowed.
        QVERIFY(qAbs(page.yourSelector()->width() - page.partnerSelector()->width()) <= 1);
        const QRect partner(field->mapTo(&page, QPoint(0, 0)), field->size());
        // right() is the last pixel inside the field, so in a page 360 wide it may be at most 359.
        QVERIFY(partner.right() < 360);
        QVERIFY(field->fontMetrics().horizontalAdvance(field->currentText()) > 0);
    }

    void wheelChangesASignOnlyWithFocus_data() {
        QTest::addColumn<bool>("focused");
        QTest::newRow("unfocused: the page scrolls") << false;
        QTest::newRow("focused: the sign changes") << true;
    }
    void wheelChangesASignOnlyWithFocus() {
        QFETCH(bool, focused);
        CompatibilityPage page;
        // Low enough that the content doesn't fit, which gives the unfocused row something to
        // scroll.
        page.resize(480, 420);
        page.show();
        // A widget gets keyboard focus only in an active window, so the focused row depends on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        QScrollBar* bar = page.findChild<Page*>()->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, mirava::test::patienceMs);
        OutlinedDropDown* field = page.partnerSelector()->field();
        if (focused) {
            field->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), mirava::test::patienceMs);
        }
        // Also guards the unfocused row, which would prove nothing if the field had taken the
        // focus when the window opened.
        QVERIFY(field->hasFocus() == focused);
        const QString before = page.partnerSelector()->value();
        QCOMPARE(bar->value(), 0);

        turnWheelDown(field);

        // Exactly one of the two may happen: with focus the sign changes and the page stays at the
        // top, without it the page scrolls and the sign stays.
        QCOMPARE(page.partnerSelector()->value() != before, focused);
        QCOMPARE(bar->value() > 0, !focused);
    }

    // Renders the screen at 480 × 900 into MIRAVA_SCREENSHOT_DIR when it is
    // set (docs/screenshots), otherwise into a temporary folder.
    void screenshot() {
        // Declared first and kept to the end, because the temporary folder is deleted together
        // with this object.
        QTemporaryDir scratch;
        const QString folder = test::screenshotFolder(scratch);
        CompatibilityPage page;
        page.resize(480, 900);
        page.show();
        QTest::qWait(50);
        const QImage shot = page.grab().toImage();
        // The picture is measured in device pixels, so the sizes agree only at a scale factor of
        // 1.
        QCOMPARE(shot.size(), QSize(480, 900));
        QVERIFY(shot.save(QDir(folder).filePath(u"compatibility.png"_qs)));
    }
};

QTEST_MAIN(TestCompatibilityPage)
#include "tst_compatibility_page.moc"
