#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace mirava::accessibility {

// A widget that reports the role it is marked with, or a label. A label's
// name is its accessible name or else its shown text, and its text is
// readable through the text interface whatever the name says. A Dialog is
// modal.
class MarkedAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MarkedAccessible(QWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // QAccessibleTextInterface, read-only, for labels.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLabel* label() const;
    // The label's text as shown, without markup.
    QString shownText() const;
};

} // namespace mirava::accessibility
