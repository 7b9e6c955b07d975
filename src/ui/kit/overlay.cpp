/*
 * Covers a window with a dimming layer around a panel and returns the user's answer to a
 * coroutine. open() shows the layer and suspends; accept(), dismiss() or destruction stores the
 * outcome and queues the coroutine's resumption. m_finished lets only the first outcome count.
 * Closing gives the focus back, fades the scrim and then deletes the layer, so a pointer to it
 * must not be kept after it closes. Tab movement is confined to the layer's own children.
 */
#include "kit/overlay.h"

#include "accessibility/accessible_marks.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <coroutine>
#include <utility>

namespace mirava {

namespace {

constexpr qreal scrimOpacity = 0.32;

// The text of the first heading inside `widget`, or an empty text.
QString firstHeading(const QWidget& widget) {
    const auto labels = widget.findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (accessibility::markedRole(*label) == QAccessible::Heading)
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
    }
    return {};
}

} // namespace

// Delivers the answer into `answer`, a local of open()'s frame. It holds
// plain pointers only: g++ 12 may destroy a temporary awaiter twice.
struct Overlay::Awaiter {
    Overlay* overlay; // alive here: open() has just shown it
    std::optional<QVariant>* answer;

    bool await_ready() const {
        // If the layer was closed before the wait began, the stored result is handed over without
        // suspending; nothing would resume the coroutine later.
        if (!overlay->m_finished)
            return false;
        *answer = overlay->m_result;
        return true;
    }
    void await_suspend(std::coroutine_handle<> handle) const {
        // There is one slot for a waiter, so a layer serves one open() at a time.
        overlay->m_waiter = handle;
        overlay->m_waiterAnswer = answer;
    }
    void await_resume() const {}
};

Overlay::Overlay(QWidget* host) : QWidget(host->window()) {
    // Mouse events the layer does not handle stop here instead of reaching the window underneath.
    setAttribute(Qt::WA_NoMousePropagation);
    // A modal dialog: while shown, the window's accessible children are this
    // layer and the notices above it.
    accessibility::setRole(*this, QAccessible::Dialog);
    hide();
    m_scrim.setStartValue(0.0);
    m_scrim.setEndValue(0.0);
    connect(&m_scrim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    parentWidget()->installEventFilter(this);
}

Overlay::~Overlay() {
    // The window outlives this layer; don't leave a filter behind in its list.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // A layer destroyed before it was answered still releases its waiter, which receives m_result
    // as it stands. After a normal close the waiter has already been taken and the call does
    // nothing.
    m_finished = true;
    resumeWaiter();
}

QCoro::Task<std::optional<QVariant>> Overlay::open() {
    present();
    std::optional<QVariant> answer;
    // `answer` lies in the coroutine's frame and no member is used after the wait, so open() can
    // complete even when the layer has been deleted.
    co_await Awaiter{this, &answer};
    co_return answer;
}

void Overlay::present() {
    // Has to be read before focusFirstChild() moves the focus; finish() restores it.
    m_previousFocus = QApplication::focusWidget();
    if (accessibleName().isEmpty())
        setAccessibleName(panel()->accessibleName().isEmpty() ? firstHeading(*this)
                                                              : panel()->accessibleName());
    setGeometry(parentWidget()->rect());
    // Showing comes before the focus step because nextFocusable() skips widgets that are not
    // visible.
    show();
    raise();
    layoutPanel();
    animateIn();
    focusFirstChild();
}

void Overlay::accept(QVariant value) {
    finish(std::move(value));
}

void Overlay::dismiss() {
    finish(std::nullopt);
}

void Overlay::finish(std::optional<QVariant> result) {
    if (m_finished)
        return;
    // Set before the signal and the focus change, so an accept() or dismiss() called from either
    // returns at once.
    m_finished = true;
    m_result = std::move(result);
    emit finished();
    resumeWaiter();
    if (m_previousFocus)
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    // During the fade-out, clicks already pass through to the window below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animateOut();
}

void Overlay::resumeWaiter() {
    if (!m_waiter)
        return;
    // Clearing the slot first ensures that a handle is resumed once. The answer is copied now,
    // while the layer exists, and the queued call needs only the handle.
    const std::coroutine_handle<> handle = std::exchange(m_waiter, nullptr);
    *std::exchange(m_waiterAnswer, nullptr) = m_result;
    // Resume from a fresh turn of the event loop, never from inside the
    // button click or destructor that closed the layer.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

void Overlay::closeFinished() {
    hide();
    deleteLater();
}

Overlay* Overlay::enclosing(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* overlay = qobject_cast<Overlay*>(w))
            return overlay;
    }
    return nullptr;
}

void Overlay::fadeScrim(qreal to, int durationMs) {
    m_scrim.stop();
    // Starts from the opacity reached so far, so closing halfway through the fade-in continues
    // from about 0.16 instead of jumping to 0.32.
    m_scrim.setStartValue(m_scrim.currentValue().isValid() ? m_scrim.currentValue() : 0.0);
    m_scrim.setEndValue(to);
    m_scrim.setDuration(durationMs);
    m_scrim.start();
}

void Overlay::animateIn() {
    fadeScrim(scrimOpacity, 200);
}

void Overlay::animateOut() {
    fadeScrim(0.0, 150);
    panel()->hide();
    // Connected only on closing; otherwise the end of the fade-in would delete the layer too.
    connect(&m_scrim, &QVariantAnimation::finished, this, &Overlay::closeFinished);
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor scrim = theme::color(theme::scheme().scrim);
    scrim.setAlphaF(float(m_scrim.currentValue().toReal()));
    p.fillRect(rect(), scrim);
}

void Overlay::mousePressEvent(QMouseEvent* event) {
    // A press inside the panel that its widgets left unhandled is swallowed without closing.
    // geometry() is in the parent's coordinates, so the test suits a panel that is a direct child
    // of the layer.
    if (!panel()->geometry().contains(event->position().toPoint()))
        dismiss();
    event->accept();
}

void Overlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    // Follows the window's size only while open; before showing, present() sets the geometry
    // itself.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible() &&
        !m_finished) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* Overlay::nextFocusable(QWidget* from, bool next) const {
    QWidget* w = from;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain runs through the whole window, so widgets outside the layer are stepped
        // over. `from` is tested last: a lone focusable widget finds itself, and null means there
        // is none.
        if (w != this && isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
    } while (w != from);
    return nullptr;
}

bool Overlay::focusNextPrevChild(bool next) {
    QWidget* start = QApplication::focusWidget();
    if (!start || !isAncestorOf(start))
        start = this;
    if (QWidget* target = nextFocusable(start, next))
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returning true even without a target tells Qt the key was handled, so focus does not move on
    // to the window behind.
    return true;
}

// With nothing focusable inside, the layer takes the focus itself so that Escape still reaches
// keyPressEvent().
void Overlay::focusFirstChild() {
    if (QWidget* target = nextFocusable(this, true))
        target->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

} // namespace mirava
