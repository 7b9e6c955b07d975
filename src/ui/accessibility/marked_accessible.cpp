/*
 * Speaks for marked widgets and for labels. The role comes from the mark, but the text functions
 * depend on whether the widget is a label, so a label marked Heading still has its text read. They
 * all start from shownText(), which keeps offsets, counts and substrings in agreement.
 */
#include "accessibility/marked_accessible.h"

#include "accessibility/accessible_marks.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace mirava::accessibility {

MarkedAccessible::MarkedAccessible(QWidget* widget) : QAccessibleWidget(widget) {}

QLabel* MarkedAccessible::label() const {
    return qobject_cast<QLabel*>(widget());
}

QString MarkedAccessible::shownText() const {
    const QLabel* l = label();
    if (!l)
        return {};
    const QString text = l->text();
    // AutoText is resolved with the test Qt itself offers for it, so markup is not read aloud as
    // tags.
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    // Typeset text carries its plain form as the name.
    const QString name = l->accessibleName();
    // With no name set, "<b>Total</b>" becomes "Total".
    return name.isEmpty() ? QTextDocumentFragment::fromHtml(text).toPlainText() : name;
}

QAccessible::Role MarkedAccessible::role() const {
    const QAccessible::Role marked = markedRole(*widget());
    if (marked != QAccessible::NoRole)
        return marked;
    // A picture counts as a graphic only while the label has no text. Without a mark, other labels
    // are static text.
    if (const QLabel* l = label(); l && l->text().isEmpty() && !l->pixmap().isNull())
        return QAccessible::Graphic;
    return label() ? QAccessible::StaticText : QAccessible::Client;
}

QString MarkedAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        // The fallback is for labels only; another widget without an accessible name reports an
        // empty one.
        return name.isEmpty() && label() ? shownText() : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State MarkedAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (role() == QAccessible::Dialog)
        state.modal = true;
    if (label() && label()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
        state.selectableText = true;
    return state;
}

void* MarkedAccessible::interface_cast(QAccessible::InterfaceType t) {
    // Withheld from widgets that are not labels and from empty labels. The cast must name the
    // interface: it is the second base class, so its address differs from that of `this`, and a
    // void pointer carries no type to correct it later.
    if (t == QAccessible::TextInterface && label() && !shownText().isEmpty())
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
MarkedAccessible::relations(QAccessible::Relation match) const {
    auto found = QAccessibleWidget::relations(match);
    const QLabel* l = label();
    // The buddy is added only when the caller's filter includes Labelled.
    if (l && l->buddy() && match.testFlag(QAccessible::Labelled)) {
        if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(l->buddy()))
            found.append({buddy, QAccessible::Labelled});
    }
    return found;
}

void MarkedAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString MarkedAccessible::text(int startOffset, int endOffset) const {
    const QString all = shownText();
    const int from = qBound(0, startOffset, int(all.size()));
    // A negative end means the end of the text, and offsets out of range are clamped. For "Hello",
    // 2 and -1 give "llo"; 4 and 2 give an empty string, as the end can't fall before the start.
    const int to = endOffset < 0 ? int(all.size()) : qBound(from, endOffset, int(all.size()));
    return all.mid(from, to - from);
}

int MarkedAccessible::characterCount() const {
    return int(shownText().size());
}

// Labels wrap and align their text themselves; the whole label stands for
// every character.
QRect MarkedAccessible::characterRect(int) const {
    return rect();
}

int MarkedAccessible::offsetAtPoint(const QPoint& point) const {
    return rect().contains(point) ? 0 : -1;
}

QString MarkedAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace mirava::accessibility
