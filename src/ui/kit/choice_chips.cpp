/*
 * Shows a set of options as checkable buttons and keeps the selection in their checked flags
 * alone. A chip does not toggle itself, since its nextCheckState is empty: a click runs tap, which
 * works out the new set and writes it through setSelectedIndexes. Only tap emits selectionChanged,
 * so setting the selection from code stays silent.
 */
#include "kit/choice_chips.h"

#include "accessibility/accessible_marks.h"
#include "kit/check_mark.h"
#include "kit/flow_layout.h"
#include "kit/focus_ring.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainter>

namespace mirava {

namespace {

constexpr int chipHeight = 32;
constexpr int markSide = 18;
constexpr qreal chipRadius = 8;

} // namespace

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setText(text);
    setAccessibleName(text);
    setFont(theme::textStyleFont(theme::TextStyle::LabelLarge));
    setProperty("focusRingRadius", chipRadius);
    focus_ring::install();
}

QSize ChoiceChip::sizeHint() const {
    // Room for the mark and its gap: a text 60 wide asks for 92 when off and 118 when on.
    const int mark = isChecked() ? markSide + 8 : 0;
    return {fontMetrics().horizontalAdvance(text()) + mark + 32, chipHeight};
}

void ChoiceChip::paintEvent(QPaintEvent*) {
    const ColorScheme& s = theme::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 wide outline falls on whole pixels and stays inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(s.secondaryContainer));
    } else {
        p.setPen(QPen(theme::color(s.outlineVariant), 1));
        p.setBrush(Qt::NoBrush);
    }
    p.drawRoundedRect(box, chipRadius, chipRadius);
    const bool keyboardFocus = focus_ring::shows(*this);
    if (keyboardFocus || underMouse()) {
        QColor veil = theme::color(s.onSurface);
        veil.setAlphaF(keyboardFocus ? 0.12f : 0.08f);
        p.setPen(Qt::NoPen);
        p.setBrush(veil);
        p.drawRoundedRect(box, chipRadius, chipRadius);
    }
    const QColor ink = theme::color(isChecked() ? s.onSecondaryContainer : s.onSurfaceVariant);
    int left = 16;
    // The mark spans 8 to 26 and the text starts at 34 instead of 16.
    if (isChecked()) {
        paintCheckMark(p, QRectF(8, (height() - markSide) / 2.0, markSide, markSide), ink);
        left = 8 + markSide + 8;
    }
    p.setPen(ink);
    p.drawText(QRect(left, 0, width() - left - 12, height()), Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, width() - left - 12));
}

ChoiceChips::ChoiceChips(const QStringList& texts, Mode mode, QWidget* parent)
    : QWidget(parent), m_mode(mode) {
    auto* layout = new FlowLayout(this);
    for (const QString& text : texts) {
        auto* chip = new ChoiceChip(text, this);
        // One of a kind is a radio button, one of many a check box.
        accessibility::setRole(*chip, mode == Mode::Single ? QAccessible::RadioButton
                                                           : QAccessible::CheckBox);
        // Taken before the append, so it is the place this chip is about to get; the captured
        // number holds only while the list keeps its order.
        const int index = int(m_chips.size());
        connect(chip, &QAbstractButton::clicked, this, [this, index] { tap(index); });
        layout->addWidget(chip);
        m_chips.append(chip);
    }
}

QList<int> ChoiceChips::selectedIndexes() const {
    QList<int> indexes;
    for (int i = 0; i < m_chips.size(); ++i) {
        if (m_chips[i]->isChecked())
            indexes.append(i);
    }
    return indexes;
}

int ChoiceChips::selectedIndex() const {
    const QList<int> indexes = selectedIndexes();
    return indexes.isEmpty() ? -1 : indexes.first();
}

void ChoiceChips::setSelectedIndexes(const QList<int>& indexes) {
    // In single mode only the first index given counts: {2, 0} checks chip 2 alone. An empty list
    // clears every chip, and contains() fails before first() could be called on it.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips[i]->setChecked(indexes.contains(i) &&
                               (m_mode == Mode::Multiple || i == indexes.first()));
    // A checked chip is wider than an unchecked one, so the row has to be measured again.
    for (ChoiceChip* chip : m_chips)
        chip->updateGeometry();
}

void ChoiceChips::setSelectedIndex(int index) {
    // An index that no chip has, such as -1, clears the selection.
    setSelectedIndexes({index});
}

void ChoiceChips::tap(int index) {
    if (m_mode == Mode::Single) {
        if (selectedIndex() == index)
            return;
        setSelectedIndex(index);
    } else {
        // With 0 and 2 selected, a tap on 2 leaves {0} and a tap on 1 gives all three.
        QList<int> indexes = selectedIndexes();
        if (indexes.contains(index))
            indexes.removeAll(index);
        else
            indexes.append(index);
        setSelectedIndexes(indexes);
    }
    emit selectionChanged();
}

} // namespace mirava
