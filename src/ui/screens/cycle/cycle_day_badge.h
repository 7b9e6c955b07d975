#pragma once

#include <QWidget>

namespace mirava {

// A 72 × 72 tinted circle in a thick translucent accent ring with the cycle
// day's number in a serif face.
class CycleDayBadge : public QWidget {
    Q_OBJECT
public:
    explicit CycleDayBadge(int cycleDay, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cycleDay;
};

} // namespace mirava
