#pragma once

#include <QWidget>

namespace mirava {

// A white rounded box around one child, with a thin border and a soft shadow
// below it. The shadow is painted by the card into margins it reserves around
// the box; `shadowMargins()` tells layouts how far the widget reaches beyond
// its visible box so they can align the box itself.
class Card : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 26;
    // Set to true on a widget that is a column of cards edge to edge (a list
    // of cards): layouts align its cards' boxes as they align a card's.
    static constexpr char columnOfCardsProperty[] = "columnOfCards";

    explicit Card(QWidget* child, int innerSpacing, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    static QMargins shadowMargins();
    // The visible box inside the widget.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child;
};

} // namespace mirava
