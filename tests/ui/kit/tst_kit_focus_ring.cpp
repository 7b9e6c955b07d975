// Keyboard focus on the kit's controls and plain buttons: Enter activates the
// focused control as Space does, and the accent ring around it shows after
// Tab and goes away with a mouse click, while the control keeps its focus.

#include "kit/choice_chips.h"
#include "kit/focus_ring.h"
#include "kit/navigation_bar.h"
#include "kit/segmented_button.h"
#include "kit/switch.h"
#include "support/screenshot_folder.h"
#include "theme/application_theme.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Kinds of control that the tests run on. makeScene() builds one of each, and visibleBox() knows
// the shape that its ring follows. A new value needs a case in makeScene(), or the scene's control
// stays null.
enum class Control { PushButton, ToolButton, Switch, Chip, Segment, Navigation };

// A window with a plain button above the control, so that Tab from that
// button reaches the control.
struct Scene {
    // Owns the widget tree, so the raw pointers below are good only while the scene lives.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QPushButton* before = nullptr;
    QAbstractButton* control = nullptr;
    // makeScene() leaves it empty. Tests that count ring pixels fill it in after the window is
    // shown.
    QRectF box; // the control's visible shape, in its own coordinates
};

// Builds the scene without showing it. The widgets are created without a parent; the layout is
// already set on the window, so adding them to it hands them over to the window.
std::unique_ptr<Scene> makeScene(Control kind) {
    auto scene = std::make_unique<Scene>();
    auto* layout = new QVBoxLayout(scene->window.get());
    // The ring is looked for up to 6 px outside the control. Margins and spacing of 24 px keep
    // that band inside the window and clear of the button above, even when that button has a ring
    // of its own.
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    scene->before = new QPushButton(u"До"_s);
    layout->addWidget(scene->before, 0, Qt::AlignLeft);
    switch (kind) {
    case Control::PushButton: {
        auto* button = new QPushButton(u"Сохранить"_s);
        layout->addWidget(button, 0, Qt::AlignLeft);
        scene->control = button;
        break;
    }
    case Control::ToolButton: {
        auto* button = new QToolButton;
        button->setIcon(theme::makeIcon(theme::Icon::Share, theme::color(theme::accent), 24));
        button->setFixedSize(40, 40);
        button->setAutoRaise(true);
        // A QToolButton takes focus from Tab alone by default; StrongFocus adds focus by click.
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button, 0, Qt::AlignLeft);
        scene->control = button;
        break;
    }
    case Control::Switch: {
        auto* control = new Switch;
        layout->addWidget(control, 0, Qt::AlignLeft);
        scene->control = control;
        break;
    }
    case Control::Chip: {
        auto* chips = new ChoiceChips({u"Спокойно"_s, u"Ярко"_s}, ChoiceChips::Mode::Single);
        layout->addWidget(chips);
        // The focus goes to a single chip and not to the group, so the scene points at the first
        // chip.
        scene->control = chips->chip(0);
        break;
    }
    case Control::Segment: {
        auto* segments = new SegmentedButton(QStringList{u"Мужчина"_s, u"Женщина"_s});
        layout->addWidget(segments);
        scene->control = segments->segment(0);
        break;
    }
    case Control::Navigation: {
        auto* bar = new NavigationBar;
        const QIcon icon = theme::makeIcon(theme::Icon::Sparkles, Qt::black);
        bar->setDestinations({{icon, {}, u"Сегодня"_s}, {icon, {}, u"Пара"_s}});
        layout->addWidget(bar);
        scene->control = bar->button(0);
        break;
    }
    }
    // Takes up the spare height, so that the controls stay at the top instead of being spread over
    // the window.
    layout->addStretch();
    scene->window->resize(420, 320);
    return scene;
}

// Shows the window and puts the focus on the button above the control. False means that the window
// did not become active in time or the button did not get the focus, and key presses would then
// prove nothing.
bool showScene(Scene& scene) {
    scene.window->show();
    scene.window->activateWindow();
    // A widget has keyboard focus only in the active window, so this wait has to come before
    // setFocus() and hasFocus().
    if (!QTest::qWaitForWindowActive(scene.window.get()))
        return false;
    // The reason is not a Tab one, so the Tab press in the test is the first keyboard move of the
    // focus.
    scene.before->setFocus(Qt::OtherFocusReason);
    return scene.before->hasFocus();
}

// The shape each control draws its ring around.
QRectF visibleBox(Control kind, const QAbstractButton& control) {
    switch (kind) {
    case Control::Switch:
        // The switch's shape is inset by 4 px from the widget's top left corner, so the widget's
        // own rectangle would not do.
        return {4, 4, 52, 32};
    case Control::Navigation:
        // The pill is 64 px wide and centred: in a button 100 px wide it starts at (100 - 64) / 2
        // = 18. This needs the width the layout gives, so call it only after the window is shown.
        return {(control.width() - 64) / 2.0, 12, 64, 32};
    default:
        return QRectF(control.rect());
    }
}

// Adds up the differences of the three channels and accepts a sum below 40, so that slightly
// blended pixels still count. A pixel off by 10 in each channel gives 30 and passes; one off by 15
// in each gives 45 and does not.
bool isAccent(const QColor& pixel) {
    const QColor accent = theme::color(theme::accent);
    return qAbs(pixel.red() - accent.red()) + qAbs(pixel.green() - accent.green()) +
               qAbs(pixel.blue() - accent.blue()) <
           40;
}

// Accent pixels in the band where the ring goes: from just outside the box
// to a little beyond the ring's outer edge.
int ringPixels(const Scene& scene) {
    // Grabs the whole window, since for a plain button the band lies outside the control's own
    // rectangle. Widget coordinates serve as pixel indices below, which holds at a device pixel
    // ratio of 1.
    const QImage image = scene.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPointF origin = scene.control->mapTo(scene.window.get(), QPoint(0, 0));
    // The inner edge lies 1 px outside the box, so that the control's own edge is not taken for a
    // ring. For a box of 100 by 40 the band lies between a rectangle of 102 by 42 and one of 112
    // by 52.
    const QRectF inner = scene.box.translated(origin).adjusted(-1, -1, 1, 1);
    const QRectF outer = scene.box.translated(origin).adjusted(-6, -6, 6, 6);
    int count = 0;
    for (int y = int(outer.top()); y < int(outer.bottom()); ++y) {
        for (int x = int(outer.left()); x < int(outer.right()); ++x) {
            // Tests the middle of the pixel, so that a box at a fractional position is treated
            // alike on its left and right sides.
            const QPointF centre(x + 0.5, y + 0.5);
            // The image check keeps pixelColor() from being asked for a point outside the picture
            // when the band passes the window's edge.
            if (!inner.contains(centre) && image.rect().contains(x, y) &&
                isAccent(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

} // namespace

// Lets QTest keep a Control in its data table for addColumn() and QFETCH. The macro has to stand
// outside any namespace and ahead of those uses.
Q_DECLARE_METATYPE(Control)

class TestKitFocusRing : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once before the first test. Both calls act on the whole application, so they
    // are not repeated for each scene.
    void initTestCase() {
        theme::applyApplicationTheme(*qApp);
        focus_ring::install();
    }

    void enterActivatesTheFocusedControl_data() {
        QTest::addColumn<Control>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("push button, Return")
            << Control::PushButton << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        // Keypad Enter arrives with KeypadModifier set. That one must not count as a modifier that
        // stops the activation, unlike Ctrl and Alt in enterWithModifierDoesNothing().
        QTest::newRow("push button, keypad Enter") << Control::PushButton << int(Qt::Key_Enter)
                                                   << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("tool button")
            << Control::ToolButton << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("switch") << Control::Switch << int(Qt::Key_Return)
                                << Qt::KeyboardModifiers();
        QTest::newRow("chip") << Control::Chip << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("segment") << Control::Segment << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers();
        QTest::newRow("navigation destination")
            << Control::Navigation << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    }

    void enterActivatesTheFocusedControl() {
        QFETCH(Control, kind);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const auto scene = makeScene(kind);
        QVERIFY(showScene(*scene));
        // The focus is on the button above at this point. Reaching the control by Tab, not by
        // setFocus(), also proves that it is a Tab stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scene->control);
        // Read after the Tab press, so the comparison below covers the effect of Enter alone.
        const bool checkedBefore = scene->control->isChecked();

        QSignalSpy clicked(scene->control, &QAbstractButton::clicked);
        QTest::keyClick(scene->control, Qt::Key(key), modifiers);
        // keyClick() sends a press and a release; together they must make one click, not two.
        QCOMPARE(clicked.count(), 1);
        // A switch flips whichever way it stood, so its new state is compared with the old one.
        if (kind == Control::Switch)
            QCOMPARE(scene->control->isChecked(), !checkedBefore);
        // Choosing a chip or a segment has to leave it checked, whatever its state was before.
        if (kind == Control::Chip || kind == Control::Segment)
            QVERIFY(scene->control->isChecked());
        QCOMPARE(QApplication::focusWidget(), scene->control);
    }

    // Enter with a modifier is not an activation, and Enter on a control
    // that is not a button passes through untouched.
    void enterWithModifierDoesNothing() {
        const auto scene = makeScene(Control::PushButton);
        QVERIFY(showScene(*scene));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Made after the Tab press, and shared by both key presses below: a click from either one
        // fails the test.
        QSignalSpy clicked(scene->control, &QAbstractButton::clicked);
        QTest::keyClick(scene->control, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(scene->control, Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(clicked.count(), 0);
    }

    void ringShowsForKeyboardFocusOnly_data() {
        QTest::addColumn<Control>("kind");
        QTest::newRow("push button") << Control::PushButton;
        QTest::newRow("tool button") << Control::ToolButton;
        QTest::newRow("switch") << Control::Switch;
        QTest::newRow("chip") << Control::Chip;
        QTest::newRow("navigation destination") << Control::Navigation;
    }

    void ringShowsForKeyboardFocusOnly() {
        QFETCH(Control, kind);
        const auto scene = makeScene(kind);
        QVERIFY(showScene(*scene));
        // Has to follow showScene(), because the boxes of several kinds depend on the size the
        // layout gave the control.
        scene->box = visibleBox(kind, *scene->control);
        // The baseline: with the focus on the button above there is no accent colour in the band,
        // so what is counted later comes from the ring.
        QCOMPARE(ringPixels(*scene), 0);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scene->control);
        // shows() tells the state and ringPixels() what was painted; each is checked, since one
        // could be right without the other.
        QVERIFY(focus_ring::shows(*scene->control));
        const int withRing = ringPixels(*scene);
        // The 40 by 40 tool button has an outline 160 px long, so a floor of 60 leaves room for
        // rounded corners and blended pixels. The message prints the count on failure.
        QVERIFY2(withRing >= 60, qPrintable(QString::number(withRing)));

        // A click keeps the focus on the control but takes the ring away.
        QTest::mouseClick(scene->control, Qt::LeftButton, {}, scene->box.center().toPoint());
        QCOMPARE(QApplication::focusWidget(), scene->control);
        QVERIFY(!focus_ring::shows(*scene->control));
        QCOMPARE(ringPixels(*scene), 0);

        // Tab brings it back on the next control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), scene->before);
        QVERIFY(focus_ring::shows(*scene->before));
        // The count is still taken around the control, so 0 says that the ring has left it. The
        // one now around the button above lies outside the band.
        QCOMPARE(ringPixels(*scene), 0);
    }

    // A filled button and then a chip holding keyboard focus, side by side,
    // into MIRAVA_SCREENSHOT_DIR when it is set (docs/screenshots), otherwise
    // into a temporary folder.
    void keyboardFocusScreenshot() {
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette background = window.palette();
        background.setColor(QPalette::Window, theme::color(theme::surface));
        window.setPalette(background);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(24, 24, 24, 24);
        layout->setSpacing(20);
        auto* button = new QPushButton(u"Сохранить"_s);
        layout->addWidget(button, 0, Qt::AlignLeft);
        auto* chips = new ChoiceChips({u"Интервью"_s, u"Отклик"_s, u"Избранное"_s},
                                      ChoiceChips::Mode::Single);
        chips->setSelectedIndex(0);
        layout->addWidget(chips);
        layout->addStretch();
        window.resize(360, 150);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Starts the walk from the window itself, so that the first Tab lands on the button
        // whatever had the focus after showing.
        window.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
        const QImage onButton = window.grab().toImage();
        QTest::keyClick(button, Qt::Key_Tab);
        // The Tab before this one led to the first chip, and this one goes on to the second: each
        // of these chips is a Tab stop of its own. The picture thus shows the ring on a chip that
        // is not the selected one.
        QTest::keyClick(chips->chip(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chips->chip(1));
        const QImage onChip = window.grab().toImage();

        // Room for both pictures with a gap of 8 px in the border colour: two grabs 360 px wide
        // make a sheet of 728, and the second starts at 368.
        QImage sheet(onButton.width() * 2 + 8, onButton.height(), QImage::Format_ARGB32);
        sheet.fill(theme::color(theme::cardBorder));
        QPainter painter(&sheet);
        painter.drawImage(0, 0, onButton);
        painter.drawImage(onButton.width() + 8, 0, onChip);
        // The painter is still in scope when the sheet is saved, so painting is ended by hand.
        painter.end();
        // Deletes its folder when it goes out of scope, so it has to live until the sheet is
        // saved.
        QTemporaryDir scratch;
        const QString folder = test::screenshotFolder(scratch);
        QVERIFY(sheet.save(QDir(folder).filePath(u"keyboard-focus.png"_s)));
    }

    // A button that gets focus from the mouse never shows the ring.
    void clickedButtonShowsNoRing() {
        const auto scene = makeScene(Control::PushButton);
        QVERIFY(showScene(*scene));
        scene->box = visibleBox(Control::PushButton, *scene->control);
        // There is no Tab press here: the click itself moves the focus over from the button above.
        QTest::mouseClick(scene->control, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), scene->control);
        QCOMPARE(ringPixels(*scene), 0);
    }
};

// Supplies a main() that creates the QApplication which qApp refers to in initTestCase(). The moc
// file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestKitFocusRing)
#include "tst_kit_focus_ring.moc"
