/*
 * Styles a combo box through a style sheet and paints it in steps: the frame, the shortened text,
 * then a chevron of its own. The sheet is filled with theme colours in the constructor. Wheel
 * events reach the combo box only when it has focus, which the focus policy set in the constructor
 * supports.
 */
#include "kit/outlined_drop_down.h"

#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPainterPath>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace mirava {

namespace {

// Gives the #AARRGGBB form, which Qt style sheets read with the alpha first; opaque black is
// #ff000000.
QString css(Argb argb) {
    return theme::color(argb).name(QColor::HexArgb);
}

} // namespace

OutlinedDropDown::OutlinedDropDown(QWidget* parent) : QComboBox(parent) {
    // The keyboard ring follows the field's corners.
    setProperty("focusRingRadius", 10);
    setFont(theme::manropeFont(15, QFont::Medium));
    setMinimumContentsLength(4);
    // The width hint comes from the minimum of 4 characters, not from the longest item, so a long
    // choice cannot force a layout wider.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // StrongFocus leaves out focus by wheel, which a combo box accepts by default. With the
    // default, scrolling over the field would focus it and defeat the check in wheelEvent().
    setFocusPolicy(Qt::StrongFocus);
    const ColorScheme& s = theme::scheme();
    // The focused border is 1px thicker and the left padding 1px smaller, so the text stays put: 1
    // + 15 = 2 + 14 = 16.
    setStyleSheet(QStringLiteral(
                      "QComboBox { min-height: 46px; padding: 0px 12px 0px 15px; color: %1;"
                      " background-color: transparent; border: 1px solid %2; border-radius: 10px; }"
                      "QComboBox:hover { border-color: %3; }"
                      "QComboBox:focus, QComboBox:on { border: 2px solid %4; padding-left: 14px; }"
                      "QComboBox::drop-down { border: none; width: 30px; }"
                      "QComboBox QAbstractItemView { background-color: %5; color: %1;"
                      " selection-background-color: %6; selection-color: %1; border: none;"
                      " outline: none; padding: 4px; }")
                      .arg(css(theme::textPrimary), css(s.outline), css(s.onSurface),
                           css(s.primary), css(s.surfaceContainer), css(s.secondaryContainer)));
}

void OutlinedDropDown::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Only the local style option gets the shortened text; the item itself keeps its full text.
    option.currentText =
        option.fontMetrics.elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);

    // The open indicator: a small chevron pointing down at the right end.
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    // The chevron is 10 wide and 5 high around this point, 4 px left of the arrow area's centre.
    // Around (100, 24) it runs from (95, 21.5) through (100, 26.5) to (105, 21.5).
    const QPointF centre = QRectF(arrow).center() - QPointF(4, 0);
    QPainterPath chevron;
    chevron.moveTo(centre + QPointF(-5, -2.5));
    chevron.lineTo(centre + QPointF(0, 2.5));
    chevron.lineTo(centre + QPointF(5, -2.5));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(theme::color(theme::textSecondary), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(chevron);
}

// An ignored wheel event goes on to the parents, up to the scrolling page.
void OutlinedDropDown::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace mirava
