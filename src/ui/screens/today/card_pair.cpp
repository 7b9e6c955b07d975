/*
 * Puts two cards side by side inside an area that arranges them by hand. CardPair is the outer
 * card with no padding and no painting, and PairArea does the geometry. Cards are wider than their
 * visible boxes by the shadow margins, so the two widgets may overlap while their boxes stay
 * apart.
 */
#include "screens/today/card_pair.h"

#include <QEvent>
#include <QLayout>

namespace mirava {

namespace {

// Places the two cards so that their boxes, not their shadow margins, split
// the width.
class PairArea : public QWidget {
public:
    // Reparenting hands both cards to this area, which deletes them with itself; CardPair keeps
    // plain pointers to them.
    PairArea(Card* left, Card* right, int gap) : m_left(left), m_right(right), m_gap(gap) {
        left->setParent(this);
        right->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    bool hasHeightForWidth() const override { return true; }

    // The taller card decides, measured at the width each card will really get.
    int heightForWidth(int width) const override {
        const int cardWidth = cardWidgetWidth(width);
        return qMax(heightOf(m_left, cardWidth), heightOf(m_right, cardWidth));
    }

    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

    QSize minimumSizeHint() const override {
        const QMargins shadow = Card::shadowMargins();
        return {shadow.left() + shadow.right() + m_gap, 0};
    }

protected:
    bool event(QEvent* event) override {
        // Without a layout, a card whose content changes posts this event to its parent. The cards
        // are placed again, and updateGeometry() passes the possibly new height on to the layout
        // outside.
        if (event->type() == QEvent::LayoutRequest) {
            arrange();
            updateGeometry();
        }
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent*) override { arrange(); }

private:
    static int heightOf(const QWidget* card, int width) {
        return card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
    }

    // For example, with side shadows of 12, a gap of 10 and a width of 400, the boxes share 366,
    // so each is 183 and each widget 207. The right widget starts at 193: the left box ends at 195
    // and the right one begins at 205, 10 apart. An odd remainder widens the gap by one pixel.
    int cardWidgetWidth(int width) const {
        const QMargins shadow = Card::shadowMargins();
        const int boxes = width - shadow.left() - shadow.right() - m_gap;
        // In a very narrow area the box width stops at 0 instead of going negative.
        return qMax(0, boxes / 2) + shadow.left() + shadow.right();
    }

    void arrange() {
        const int cardWidth = cardWidgetWidth(width());
        m_left->setGeometry(0, 0, cardWidth, height());
        m_right->setGeometry(width() - cardWidth, 0, cardWidth, height());
    }

    Card* m_left;
    Card* m_right;
    int m_gap;
};

} // namespace

CardPair::CardPair(Card* left, Card* right, int gap, QWidget* parent)
    : Card(new PairArea(left, right, gap), 0, parent), m_left(left), m_right(right) {
    // Clears the outer card's margins so that the area fills it completely; the inner cards bring
    // their own shadow margins.
    layout()->setContentsMargins(0, 0, 0, 0);
}

void CardPair::paintEvent(QPaintEvent*) {}

} // namespace mirava
