// Every kind of button, in every state, as drawn: its text stays readable
// against its own container (contrast measured on the rendered pixels), and
// keyboard focus adds no box of its own inside the ring.

#include "kit/focus_ring.h"
#include "kit/modal_dialog.h"
#include "screens/career/career_look.h"
#include "theme/application_theme.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// The first four are plain push buttons told apart by the variant property; the others come from
// the application's own factory functions.
enum class Kind {
    Filled,
    Tonal,
    Outlined,
    Text,
    DialogText,
    CareerFilled,
    CareerTonal,
    CareerOutlined
};
enum class State { Plain, Hovered, Pressed, Focused, Disabled };

// The button comes back without a parent; adding it to the window's layout hands over ownership.
QPushButton* make(Kind kind) {
    const QString text = u"Подключить"_s;
    auto variant = [&](const QString& name) {
        auto* button = new QPushButton(text);
        button->setProperty(theme::kButtonVariantProperty, name);
        return button;
    };
    switch (kind) {
    case Kind::Filled:
        return new QPushButton(text);
    case Kind::Tonal:
        return variant(u"tonal"_s);
    case Kind::Outlined:
        return variant(u"outlined"_s);
    case Kind::Text:
        return variant(u"text"_s);
    case Kind::DialogText:
        return makeTextButton(text);
    case Kind::CareerFilled:
        return filledButton(text);
    case Kind::CareerTonal:
        return tonalButton(text);
    case Kind::CareerOutlined:
        return outlinedButton(text);
    }
    // Reached only by a value outside the enum, since each case returns.
    return nullptr;
}

// Turns an 8-bit sRGB channel into linear light from 0 to 1. 10 is 0.039 and takes the straight
// branch, giving 0.003; 128 is 0.502 and takes the power branch, giving about 0.216.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
double luminance(QColor c) {
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

// Lets the enums be used as test data columns. The macro has to stand at global scope, hence after
// the unnamed namespace.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(State)

class TestButtonStates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { theme::applyApplicationTheme(*qApp); }

    void textIsReadableInEveryState_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<State>("state");
        const std::pair<Kind, const char*> kinds[] = {{Kind::Filled, "filled"},
                                                      {Kind::Tonal, "tonal"},
                                                      {Kind::Outlined, "outlined"},
                                                      {Kind::Text, "text"},
                                                      {Kind::DialogText, "dialog text"},
                                                      {Kind::CareerFilled, "career filled"},
                                                      {Kind::CareerTonal, "career tonal"},
                                                      {Kind::CareerOutlined, "career outlined"}};
        const std::pair<State, const char*> states[] = {{State::Plain, "plain"},
                                                        {State::Hovered, "hovered"},
                                                        {State::Pressed, "pressed"},
                                                        {State::Focused, "keyboard focus"},
                                                        {State::Disabled, "disabled"}};
        // Eight kinds by five states make 40 rows.
        for (const auto& [kind, kindName] : kinds) {
            for (const auto& [state, stateName] : states)
                QTest::addRow("%s, %s", kindName, stateName) << kind << state;
        }
    }

    // The text against the button's container: 4.5 : 1 at least while the
    // button can be used; a disabled one reads as disabled but stays legible.
    void textIsReadableInEveryState() {
        QFETCH(Kind, kind);
        QFETCH(State, state);
        QWidget window;
        // A button that leaves its background unpainted is measured against this surface colour.
        window.setAutoFillBackground(true);
        QPalette surface = window.palette();
        surface.setColor(QPalette::Window, theme::color(theme::surface));
        window.setPalette(surface);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 20, 20, 20);
        // Gives the keyboard focus a place to start from. It enters the layout first, so Tab leads
        // from it to the button under test.
        auto* other = new QPushButton(u"Другая"_s);
        QPushButton* button = make(kind);
        layout->addWidget(other);
        layout->addWidget(button);
        window.resize(300, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        focus_ring::install();

        switch (state) {
        case State::Plain:
            break;
        case State::Hovered:
            // Styles read hover from this attribute, so no pointer has to be moved.
            button->setAttribute(Qt::WA_UnderMouse, true);
            break;
        case State::Pressed:
            button->setAttribute(Qt::WA_UnderMouse, true);
            // Draws the button as held down without emitting a click.
            button->setDown(true);
            break;
        case State::Focused:
            other->setFocus(Qt::TabFocusReason);
            // A real key press moves the focus, so the button gets it the way a keyboard user
            // would give it.
            QTest::keyClick(other, Qt::Key_Tab);
            QTRY_VERIFY(button->hasFocus());
            QVERIFY(focus_ring::keyboardNavigation());
            break;
        case State::Disabled:
            button->setEnabled(false);
            break;
        }
        const QImage shot = window.grab(button->geometry()).toImage();
        // The grabbed image is in device pixels, so logical distances below are multiplied by this
        // ratio.
        const qreal ratio = shot.devicePixelRatio();
        // Taken in the middle, 5 logical pixels below the top edge, where there is container but
        // no text yet.
        const QColor container = shot.pixelColor(QPointF(shot.width() / 2.0, 5 * ratio).toPoint());
        double best = 1;
        // Leaves out the ends and the upper and lower quarter. A 260 by 40 image at ratio 1 is
        // scanned from x 16 to 243 and y 10 to 29.
        const QRect text =
            QRectF(16 * ratio, shot.height() / 4.0, shot.width() - 32 * ratio, shot.height() / 2.0)
                .toRect();
        // Smoothed glyph edges blend into the container, so the strongest contrast found stands
        // for the text colour.
        for (int y = text.top(); y <= text.bottom(); ++y) {
            for (int x = text.left(); x <= text.right(); ++x)
                best = qMax(best, contrast(container, shot.pixelColor(x, y)));
        }
        const double needed = state == State::Disabled ? 2.0 : 4.5;
        QVERIFY2(best >= needed,
                 qPrintable(u"%1 : 1 on %2"_s.arg(best, 0, 'f', 2).arg(container.name())));

        // No grey box inside the ring: the container colour holds all round
        // just inside the edge, away from the rounded ends.
        if (state == State::Focused) {
            for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x) {
                for (int inset = int(2 * ratio); inset <= int(8 * ratio); ++inset) {
                    // Odd columns check the top edge and even ones the bottom: with height 40 and
                    // inset 2, that is y 2 or y 37.
                    const int y = x % 2 ? inset : shot.height() - 1 - inset;
                    QVERIFY2(contrast(container, shot.pixelColor(x, y)) < 1.2,
                             qPrintable(
                                 u"%1 at %2,%3"_s.arg(shot.pixelColor(x, y).name()).arg(x).arg(y)));
                }
            }
        }
    }
};

QTEST_MAIN(TestButtonStates)
#include "tst_button_states.moc"
