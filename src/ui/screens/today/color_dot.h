#pragma once

#include <QWidget>

namespace mirava {

// A filled circle of one colour.
class ColorDot : public QWidget {
    Q_OBJECT
public:
    explicit ColorDot(int diameter, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace mirava
