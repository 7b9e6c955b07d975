#pragma once

#include <QObject>

namespace mirava {

class MiravaShellState;

// Ends the application right after the first frame that shows more than the
// loading indicator has been painted (start-up measurements).
class FirstPaintExit : public QObject {
    Q_OBJECT
public:
    explicit FirstPaintExit(const MiravaShellState& state, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const MiravaShellState& m_state;
};

} // namespace mirava
