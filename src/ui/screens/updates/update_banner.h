#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace mirava {

class ClampedText;
class MiravaShellState;
class ProgressSpinner;

// The row at the top of the window that announces a newer build: the icon,
// "Доступно обновление Mirava " with the version, the notes in at most two
// lines, "Обновить" (a progress indicator while the download is handed over)
// and, while the running build is still supported, "Позже". A view over the
// shell's `update` and `installingUpdate`, redrawn on `changed()`.
class UpdateBanner : public QWidget {
    Q_OBJECT
public:
    explicit UpdateBanner(MiravaShellState& state, QWidget* parent = nullptr);

    QLabel* headline() const { return m_headline; }
    ClampedText* notes() const { return m_notes; }
    QPushButton* updateButton() const { return m_update; }
    QToolButton* laterButton() const { return m_later; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    MiravaShellState& m_state;
    QLabel* m_headline;
    ClampedText* m_notes;
    QPushButton* m_update;
    ProgressSpinner* m_progress;
    QToolButton* m_later;
};

} // namespace mirava
