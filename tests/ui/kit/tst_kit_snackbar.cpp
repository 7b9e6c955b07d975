/*
 * Checks the life and place of a message bar shown over a window. A bar removes itself, either
 * after its duration or, when sticky, after its action or close button is used, so the tests hold
 * it in a `QPointer` that turns null on deletion. `Snackbar::current` must name the newest bar of
 * the window and become null when none is left. Each test gets its own window, which is passed to
 * `Snackbar::show`.
 */
#include "kit/navigation_bar.h"
#include "kit/snackbar.h"
#include "support/patience.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace mirava;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestKitSnackbar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void disappearsAfterItsTime();
    void stickyStaysUntilAction();
    void stickyClosesWithItsCloseButton();
    void newMessageReplacesPrevious();
    void sitsAboveNavigationBar();

private:
    // Parentless, so `cleanup` deletes it together with its child widgets.
    QWidget* m_window = nullptr;
};

void TestKitSnackbar::init() {
    m_window = new QWidget;
    m_window->resize(480, 900);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestKitSnackbar::cleanup() {
    delete m_window;
}

void TestKitSnackbar::disappearsAfterItsTime() {
    SnackbarMessage message;
    message.text = u"Сообщение скопировано"_s;
    message.duration = 120ms;
    QPointer<Snackbar> bar = Snackbar::show(m_window, message);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->accessibleName(), u"Сообщение скопировано"_s);
    QCOMPARE(Snackbar::current(m_window), bar.data());
    QVERIFY(bar->geometry().bottom() < m_window->height());
    // In the 900 pixel high window the bar's last row must lie between 801 and 899: near the
    // bottom edge but not past it.
    QVERIFY(bar->geometry().bottom() > m_window->height() - 100);
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), mirava::test::patienceMs);
    QCOMPARE(Snackbar::current(m_window), nullptr);
}

void TestKitSnackbar::stickyStaysUntilAction() {
    int pressed = 0;
    SnackbarMessage message;
    message.text = u"Доступна новая версия"_s;
    message.actionText = u"Обновить"_s;
    message.onAction = [&pressed] { ++pressed; };
    message.sticky = true;
    // A short duration is set on purpose: the wait of 300 ms is six times as long, so a sticky bar
    // that still obeyed its duration would be gone.
    message.duration = 50ms;
    QPointer<Snackbar> bar = Snackbar::show(m_window, message);
    QTest::qWait(300);
    QVERIFY(!bar.isNull());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->actionButton()->accessibleName(), u"Обновить"_s);
    QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    // The click is delivered synchronously, so the callback has already run here, while the bar's
    // deletion may come later and is polled.
    QCOMPARE(pressed, 1);
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), mirava::test::patienceMs);
}

void TestKitSnackbar::stickyClosesWithItsCloseButton() {
    SnackbarMessage message;
    message.text = u"Нет соединения"_s;
    message.sticky = true;
    QPointer<Snackbar> bar = Snackbar::show(m_window, message);
    // A sticky message without an action would otherwise have no way out, so it must offer a close
    // button.
    QVERIFY(bar->closeButton());
    QCOMPARE(bar->closeButton()->accessibleName(), u"Закрыть"_s);
    QTest::mouseClick(bar->closeButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), mirava::test::patienceMs);
}

void TestKitSnackbar::newMessageReplacesPrevious() {
    QPointer<Snackbar> first = Snackbar::show(m_window, u"Первое"_s);
    QPointer<Snackbar> second = Snackbar::show(m_window, u"Второе"_s);
    // The replaced bar may be deleted at once or just hidden first; both are accepted here, and
    // its deletion is awaited below.
    QVERIFY(first.isNull() || !first->isVisible());
    QCOMPARE(Snackbar::current(m_window), second.data());
    QCOMPARE(second->text(), u"Второе"_s);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), mirava::test::patienceMs);
    QVERIFY(!second.isNull());
}

void TestKitSnackbar::sitsAboveNavigationBar() {
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* nav = new NavigationBar(m_window);
    layout->addWidget(nav);
    // The window is already visible, and a child added to a visible parent stays hidden until it
    // is shown itself.
    nav->show();
    // The layout places the navigation bar only when events run. The snackbar is shown after that,
    // so that it can take its place from the final geometry.
    QTRY_COMPARE_WITH_TIMEOUT(nav->geometry().bottom(), m_window->height() - 1,
                              mirava::test::patienceMs);
    Snackbar* bar = Snackbar::show(m_window, u"Заполните данные и выберите имя ассистента"_s);
    // The comparison is strict: the snackbar's last row must lie above the navigation bar's first
    // one, with no overlap.
    QVERIFY(bar->geometry().bottom() < nav->geometry().top());
}

QTEST_MAIN(TestKitSnackbar)
#include "tst_kit_snackbar.moc"
