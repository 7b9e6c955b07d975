#pragma once

#include <QComboBox>

namespace mirava {

// A drop-down field drawn as an outlined box; a choice too long for the box
// is cut with an ellipsis. The wheel changes the choice only while the field
// has focus; otherwise it scrolls the page the field sits on.
class OutlinedDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit OutlinedDropDown(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace mirava
