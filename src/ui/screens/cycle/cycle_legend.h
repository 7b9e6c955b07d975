#pragma once

#include "screens/cycle/cycle_day_appearance.h"

#include <QWidget>

namespace mirava {

// A small circle drawn as the calendar draws a day of the phase (its fill
// and ring) with the phase's label beside it.
class CycleLegend : public QWidget {
    Q_OBJECT
public:
    CycleLegend(CyclePhase phase, const QString& label, QWidget* parent = nullptr);

    const CycleDayAppearance& appearance() const { return m_appearance; }
    QString label() const { return m_label; }
    // The circle, in this widget's coordinates.
    QRectF dotRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CycleDayAppearance m_appearance;
    QString m_label;
};

} // namespace mirava
