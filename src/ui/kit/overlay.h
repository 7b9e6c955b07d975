#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QVariantAnimation>
#include <QWidget>
#include <coroutine>
#include <optional>

namespace mirava {

// Base of the in-window modal layers (bottom sheets, dialogs): a child of the
// host's top-level window that covers it with a scrim and holds one panel.
// While open, the keyboard focus stays inside the panel; Escape and a click on
// the scrim close it without an answer. The answer is awaited with open().
// Screen readers see a modal dialog, named by its accessible name, its panel's
// or else the first heading inside, and nothing of the window behind it.
class Overlay : public QWidget {
    Q_OBJECT
public:
    ~Overlay() override;

    // Shows the layer and completes with the value given to accept(), or with
    // nothing when it is dismissed or destroyed first. The layer deletes itself
    // after its closing motion, which ends after the answer is delivered; read
    // the content through a QPointer if you need it after the answer.
    QCoro::Task<std::optional<QVariant>> open();
    void accept(QVariant value);
    void dismiss();
    bool isFinished() const { return m_finished; }

    // The layer that holds `widget`, or null.
    static Overlay* enclosing(QWidget* widget);

signals:
    void finished();

protected:
    explicit Overlay(QWidget* host);

    // The panel widget, created by the subclass as a child of this layer.
    virtual QWidget* panel() const = 0;
    // Places the panel in its resting position for the current size.
    virtual void layoutPanel() = 0;
    // Starts the opening motion; the default only fades the scrim in.
    virtual void animateIn();
    // Starts the closing motion and calls closeFinished() at its end.
    virtual void animateOut();
    void closeFinished();

    void fadeScrim(qreal to, int durationMs);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Awaiter;

    void present();
    void finish(std::optional<QVariant> result);
    void resumeWaiter();
    void focusFirstChild();
    QWidget* nextFocusable(QWidget* from, bool next) const;

    QPointer<QWidget> m_previousFocus;
    QVariantAnimation m_scrim;
    std::optional<QVariant> m_result;
    std::coroutine_handle<> m_waiter;
    std::optional<QVariant>* m_waiterAnswer = nullptr;
    bool m_finished = false;
};

} // namespace mirava
