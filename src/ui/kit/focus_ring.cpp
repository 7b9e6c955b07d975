#include "kit/focus_ring.h"

#include "kit/modal_dialog.h"
#include "theme/mirava_theme.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <utility>

namespace mirava::focus_ring {

namespace {

constexpr char paintedByControlProperty[] = "focusRingPaintedByControl";
constexpr char radiusProperty[] = "focusRingRadius";
// How far the ring reaches beyond its control's edge.
constexpr int reach = int(gap + strokeWidth + 1);

bool isPaintedByControl(const QWidget& widget) {
    return widget.property(paintedByControlProperty).toBool();
}

// A page, list or other scrolling area holds focus only to scroll by keys; a
// ring round the whole area would read as a frame. Text editors keep theirs.
bool showsNoRing(const QWidget& widget) {
    return qobject_cast<const QAbstractScrollArea*>(&widget) &&
           !qobject_cast<const QPlainTextEdit*>(&widget) &&
           !qobject_cast<const QTextEdit*>(&widget);
}

// The corner radius of a control the application-wide ring is drawn around.
qreal controlRadius(const QWidget& widget) {
    bool ok = false;
    const qreal radius = widget.property(radiusProperty).toReal(&ok);
    if (ok)
        return radius;
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
        qobject_cast<const QTextEdit*>(&widget))
        return 8.0;               // the outlined text fields' corners
    return widget.height() / 2.0; // pill-shaped and round buttons
}

// Where the ring over `target` is drawn: the nearest ancestor whose area
// holds the whole ring, so that a tight container does not cut it, but no
// higher than a scroll area's viewport, which must clip a ring scrolled away.
QWidget* ringHost(QWidget& target) {
    QWidget* host = target.parentWidget();
    while (host && !host->isWindow() && !qobject_cast<QAbstractScrollArea*>(host->parentWidget())) {
        const QRect ring = QRect(target.mapTo(host, QPoint(0, 0)), target.size())
                               .adjusted(-reach, -reach, reach, reach);
        if (host->rect().contains(ring))
            break;
        host = host->parentWidget();
    }
    return host;
}

// The ring over a control that the style paints: a widget stacked above it in
// its host, a little larger than the control, transparent to the mouse. It
// follows the control and every widget between the two as they move.
class RingOverlay : public QWidget {
public:
    RingOverlay() {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("focusRing"));
    }

    void follow(QWidget* target) {
        for (const QPointer<QWidget>& watched : std::as_const(m_watched)) {
            if (watched)
                watched->removeEventFilter(this);
        }
        m_watched.clear();
        m_target = target;
        QWidget* host = target ? ringHost(*target) : nullptr;
        if (!host) {
            hide();
            return;
        }
        if (parentWidget() != host)
            setParent(host);
        for (QWidget* w = target; w && w != host; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched.append(w);
        }
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
            if (watched == m_target)
                hide();
            break;
        case QEvent::ParentChange:
            follow(m_target);
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        if (!m_target)
            return;
        QPainter painter(this);
        paint(painter, QRectF(reach, reach, m_target->width(), m_target->height()),
              controlRadius(*m_target));
    }

private:
    void place() {
        if (!m_target || !m_target->isVisible() || !parentWidget()) {
            hide();
            return;
        }
        const QPoint origin = m_target->mapTo(parentWidget(), QPoint(0, 0));
        setGeometry(QRect(origin, m_target->size()).adjusted(-reach, -reach, reach, reach));
        raise();
        show();
        update();
    }

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
};

bool movesFocus(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool isPlainEnter(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           modifiers == Qt::NoModifier;
}

// Watches every event of the application for the keys and presses that switch
// keyboard navigation, Enter on a focused button, and focus changes.
class Tracker : public QObject {
public:
    explicit Tracker(QApplication& app) : QObject(&app) {
        app.installEventFilter(this);
        connect(&app, &QApplication::focusChanged, this, [this] { refresh(); });
    }

    bool keyboard() const { return m_keyboard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (movesFocus(key))
                setKeyboard(true);
            if (isPlainEnter(key))
                return activate(watched, key);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            setKeyboard(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Enter on a focused button does what Space does there: a press and a
    // release, so buttons with a menu, checkable ones and kit controls react
    // exactly as they do to Space.
    static bool activate(QObject* watched, const QKeyEvent& enter) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled() || !button->hasFocus())
            return false;
        // A dialog with a default button gives Enter to that button wherever
        // the focus is.
        if (const auto* dialog = qobject_cast<const ModalDialog*>(Overlay::enclosing(button));
            dialog && dialog->defaultButton())
            return false;
        if (enter.isAutoRepeat())
            return true;
        QPointer<QAbstractButton> guard(button);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(button, &press);
        if (guard) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier,
                              QStringLiteral(" "));
            QCoreApplication::sendEvent(guard, &release);
        }
        return true;
    }

    void setKeyboard(bool keyboard) {
        if (m_keyboard == keyboard)
            return;
        m_keyboard = keyboard;
        refresh();
    }

    // Moves the application-wide ring to the focused control, or hides it,
    // and repaints a kit control whose own ring appears or goes.
    void refresh() {
        QWidget* focused = QApplication::focusWidget();
        if (m_repainted && m_repainted != focused)
            m_repainted->update();
        m_repainted = nullptr;
        QWidget* target = nullptr;
        if (focused && isPaintedByControl(*focused)) {
            m_repainted = focused;
            focused->update();
        } else if (focused && m_keyboard && !showsNoRing(*focused)) {
            target = focused;
        }
        if (!target) {
            if (m_overlay)
                m_overlay->follow(nullptr);
            return;
        }
        if (!m_overlay)
            m_overlay = new RingOverlay;
        m_overlay->follow(target);
    }

    bool m_keyboard = false;
    QPointer<RingOverlay> m_overlay;
    QPointer<QWidget> m_repainted;
};

QPointer<Tracker>& tracker() {
    static QPointer<Tracker> instance;
    return instance;
}

} // namespace

void install() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || tracker())
        return;
    tracker() = new Tracker(*app);
}

bool keyboardNavigation() {
    return tracker() && tracker()->keyboard();
}

bool shows(const QWidget& widget) {
    return keyboardNavigation() && widget.hasFocus();
}

void paint(QPainter& painter, const QRectF& box, qreal radius) {
    const qreal offset = gap + strokeWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::color(theme::accent), strokeWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal ringRadius = radius > 0 ? radius + offset : 0;
    painter.drawRoundedRect(box.adjusted(-offset, -offset, offset, offset), ringRadius, ringRadius);
    painter.restore();
}

void markPaintedByControl(QWidget& widget) {
    widget.setProperty(paintedByControlProperty, true);
    install();
}

} // namespace mirava::focus_ring
