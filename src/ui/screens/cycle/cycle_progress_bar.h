#pragma once

#include <QWidget>

namespace mirava {

// A rounded bar, 9 high, filled to a fraction of its width.
class CycleProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit CycleProgressBar(qreal fraction, QWidget* parent = nullptr);

    qreal fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_fraction;
};

} // namespace mirava
