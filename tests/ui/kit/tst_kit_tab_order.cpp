// The tab stops of a screen follow what the eye sees (rows from the top, left
// to right in a row, regions in order) rather than the order the widgets
// were built in, and leave out what cannot show focus.

#include "kit/tab_order.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

QPushButton* placed(QWidget* parent, const QString& name, QRect geometry) {
    auto* button = new QPushButton(name, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

QStringList names(const QList<QWidget*>& widgets) {
    QStringList result;
    for (const QWidget* widget : widgets)
        result << widget->objectName();
    return result;
}

} // namespace

class TestKitTabOrder : public QObject {
    Q_OBJECT

private slots:
    void stopsFollowTheLayoutNotTheBuildOrder() {
        QWidget window;
        window.resize(400, 400);
        auto* page = new QWidget(&window);
        page->setGeometry(0, 0, 400, 300);
        auto* bar = new QWidget(&window);
        bar->setGeometry(0, 300, 400, 100);

        // Built bottom first; a row whose controls differ in height.
        placed(bar, u"bar"_s, {10, 10, 100, 40});
        placed(page, u"third"_s, {10, 200, 100, 40});
        placed(page, u"second right"_s, {200, 104, 60, 30});
        placed(page, u"second left"_s, {10, 100, 100, 40});
        placed(page, u"first"_s, {10, 10, 100, 40});
        auto* nested = new QWidget(page);
        nested->setGeometry(0, 150, 400, 40);
        placed(nested, u"nested"_s, {10, 0, 100, 40});

        // Not stops: hidden, disabled, no Tab focus, of no size.
        placed(page, u"hidden"_s, {10, 250, 50, 20})->hide();
        placed(page, u"disabled"_s, {70, 250, 50, 20})->setEnabled(false);
        placed(page, u"click only"_s, {130, 250, 50, 20})->setFocusPolicy(Qt::ClickFocus);
        placed(page, u"empty"_s, {190, 250, 0, 0});
        // A widget that hands its focus to another one stops only there.
        auto* proxied = placed(page, u"proxied"_s, {250, 250, 50, 20});
        auto* editor = new QLineEdit(page);
        editor->setObjectName(u"editor"_s);
        editor->setGeometry(310, 250, 60, 20);
        proxied->setFocusProxy(editor);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QStringList expected{u"first"_s, u"second left"_s, u"second right"_s, u"nested"_s,
                                   u"third"_s, u"editor"_s,      u"bar"_s};
        QCOMPARE(names(tabStops({page, bar})), expected);
        // The regions' order comes first.
        QCOMPARE(names(tabStops({bar, page})).first(), u"bar"_s);
    }

    void focusMovesAlongTheStopsAndWraps() {
        QWidget window;
        window.resize(300, 200);
        auto* a = placed(&window, u"a"_s, {10, 10, 80, 30});
        auto* b = placed(&window, u"b"_s, {10, 60, 80, 30});
        auto* c = placed(&window, u"c"_s, {10, 110, 80, 30});
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QList<QWidget*> stops{a, b, c};

        window.setFocus();
        QVERIFY(moveFocusAlong(stops, true));
        QCOMPARE(QApplication::focusWidget(), a);
        QVERIFY(moveFocusAlong(stops, true));
        QVERIFY(moveFocusAlong(stops, true));
        QCOMPARE(QApplication::focusWidget(), c);
        QVERIFY(moveFocusAlong(stops, true));
        QCOMPARE(QApplication::focusWidget(), a);
        QVERIFY(moveFocusAlong(stops, false));
        QCOMPARE(QApplication::focusWidget(), c);
        QVERIFY(!moveFocusAlong({}, true));
        QCOMPARE(QApplication::focusWidget(), c);
    }
};

QTEST_MAIN(TestKitTabOrder)
#include "tst_kit_tab_order.moc"
