/*
 * Stacks layout items in one centred column and answers Qt's questions about the height that
 * column needs at a given width. One routine walks the items both for measuring and for placing,
 * so the reported height and the applied geometry come from the same arithmetic. Measured heights
 * are cached by width, and the cache is emptied when items are added or taken or the layout is
 * invalidated.
 */
#include "kit/page_column_layout.h"

#include "kit/card.h"

#include <QWidget>

namespace mirava {

namespace {

// An item without a widget, such as a spacer or a nested layout, gets zero margins.
QMargins bleedOf(QLayoutItem* item) {
    const QWidget* widget = item->widget();
    const bool cards = qobject_cast<const Card*>(widget) ||
                       (widget && widget->property(Card::columnOfCardsProperty).toBool());
    return cards ? Card::shadowMargins() : QMargins();
}

int itemHeight(QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

} // namespace

PageColumnLayout::PageColumnLayout(int margin, int maxWidth, QWidget* parent)
    : PageColumnLayout(QMargins(margin, margin, margin, margin), maxWidth, parent) {}

PageColumnLayout::PageColumnLayout(QMargins margins, int maxWidth, QWidget* parent)
    : QLayout(parent), m_margins(margins), m_maxWidth(maxWidth) {
    setSpacing(14);
}

PageColumnLayout::~PageColumnLayout() {
    // The layout owns its items, and taking the first one until null comes back frees them; the
    // widgets they wrap are not deleted with them.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void PageColumnLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem* PageColumnLayout::itemAt(int index) const {
    // An index out of range gives null, which is how Qt's walks over a layout find its end.
    return m_items.value(index);
}

QLayoutItem* PageColumnLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The cached heights still count the item being removed.
    forgetMeasures();
    return m_items.takeAt(index);
}

int PageColumnLayout::count() const {
    return int(m_items.size());
}

// Once shown, the preferred size is the column at the width it already has
// (layouts take a height-for-width hint's height at its width): a hint at
// the widest column would lay every text out again at a width never shown.
QSize PageColumnLayout::sizeHint() const {
    const QWidget* owner = parentWidget();
    // The sum is done in 64 bits so that a huge maximum width plus the margins cannot overflow
    // before it is capped.
    const int width =
        owner && owner->testAttribute(Qt::WA_Resized)
            ? owner->width()
            : int(qMin<qint64>(QWIDGETSIZE_MAX,
                               qint64(m_maxWidth) + m_margins.left() + m_margins.right()));
    return {width, heightForWidth(width)};
}

QSize PageColumnLayout::minimumSize() const {
    return {m_margins.left() + m_margins.right(), m_margins.top() + m_margins.bottom()};
}

int PageColumnLayout::heightForWidth(int width) const {
    for (const auto& [measuredWidth, measuredHeight] : m_measured)
        if (measuredWidth == width)
            return measuredHeight;
    const int height = arrange(QRect(0, 0, width, 0), false);
    // The newest answer pushes out the older of the two, so two widths asked for in turn both stay
    // cached.
    m_measured[1] = m_measured[0];
    m_measured[0] = {width, height};
    return height;
}

void PageColumnLayout::forgetMeasures() {
    m_measured.fill({-1, 0});
}

void PageColumnLayout::invalidate() {
    forgetMeasures();
    QLayout::invalidate();
}

void PageColumnLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QRect PageColumnLayout::columnRect(const QRect& rect) const {
    const int sides = m_margins.left() + m_margins.right();
    const int width = qMax(0, qMin(m_maxWidth, rect.width() - sides));
    // Space left over is split in half: with margins of 20 and a maximum of 840, a parent 1000
    // wide gives x = 20 + (1000 - 40 - 840) / 2 = 80.
    return {rect.x() + m_margins.left() + (rect.width() - sides - width) / 2,
            rect.y() + m_margins.top(), width,
            qMax(0, rect.height() - m_margins.top() - m_margins.bottom())};
}

// Returns the full height including the top and bottom margins. Positions depend on the width
// alone, so measuring can pass a rectangle of height 0.
int PageColumnLayout::arrange(const QRect& rect, bool apply) const {
    const QRect column = columnRect(rect);
    int y = column.y();
    bool first = true;
    for (QLayoutItem* item : m_items) {
        // Empty items, such as hidden widgets, take up neither height nor a gap.
        if (item->isEmpty())
            continue;
        if (!first)
            y += spacing();
        first = false;
        const QMargins bleed = bleedOf(item);
        const int width = column.width() + bleed.left() + bleed.right();
        const int height = itemHeight(item, width);
        if (apply)
            item->setGeometry(QRect(column.x() - bleed.left(), y - bleed.top(), width, height));
        // Only the visible box moves the column on: with a bleed of 10 on each side, a card
        // measured 120 high starts 10 above y and advances it by 100.
        y += height - bleed.top() - bleed.bottom();
    }
    return y - rect.y() + m_margins.bottom();
}

} // namespace mirava
