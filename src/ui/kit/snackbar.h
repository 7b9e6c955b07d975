#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QPushButton;

namespace mirava {

struct SnackbarMessage {
    QString text;
    QString actionText; // empty: no action button
    std::function<void()> onAction;
    // A sticky message stays until its action or its close button is pressed.
    bool sticky = false;
    std::chrono::milliseconds duration = std::chrono::seconds(4);
};

// A short message at the bottom of the window, above the navigation bar when
// there is one and above any shown widget whose `keepClearProperty` is true
// (a message composer at the foot of a screen). It fades in, stays for its duration and fades out;
// a new message replaces the one shown. Screen readers are told the text once, as it
// appears (see accessibility::announce).
class Snackbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int fadeMs = 150;
    static constexpr char keepClearProperty[] = "keepClearOfSnackbar";

    ~Snackbar() override;

    static Snackbar* show(QWidget* host, SnackbarMessage message);
    static Snackbar* show(QWidget* host, const QString& text);
    // The message shown in the host's window, or null.
    static Snackbar* current(QWidget* host);

    QString text() const;
    QPushButton* actionButton() const { return m_action; }
    QPushButton* closeButton() const { return m_close; }
    // Fades the message out and deletes it.
    void dismiss();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Snackbar(QWidget* window, SnackbarMessage message);
    void place();
    void fadeTo(qreal opacity);

    SnackbarMessage m_message;
    QLabel* m_label;
    QPushButton* m_action = nullptr;
    QPushButton* m_close = nullptr;
    QTimer m_timer;
    QVariantAnimation m_fade;
    bool m_leaving = false;
};

} // namespace mirava
