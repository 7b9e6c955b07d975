#pragma once

#include <QColor>
#include <QWidget>

namespace mirava {

// A small filled circle of a phase's colour with its label beside it.
class CycleLegend : public QWidget {
    Q_OBJECT
public:
    CycleLegend(QColor color, const QString& label, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    QString label() const { return m_label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_label;
};

} // namespace mirava
