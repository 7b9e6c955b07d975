#pragma once

#include <QWidget>

class QLabel;

namespace mirava {

// The rounded, tinted energy figure of the forecast card: the value with "%"
// in a large serif face and "ЭНЕРГИЯ" under it.
class EnergyBadge : public QWidget {
    Q_OBJECT
public:
    explicit EnergyBadge(QWidget* parent = nullptr);

    void setEnergy(qint64 energy);
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_value;
};

} // namespace mirava
