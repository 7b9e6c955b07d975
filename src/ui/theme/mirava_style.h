#pragma once

#include <QProxyStyle>

namespace mirava::theme {

// The application's look of the standard controls, painted in code over
// Fusion (no style sheet is parsed): Material 3 push buttons (filled by
// default; tonal, outlined and text through the variant property, and flat
// buttons as text buttons), outlined text fields, slim scroll bars with a
// rounded handle and no arrows, and plain tool tips.
class MiravaStyle : public QProxyStyle {
    Q_OBJECT
public:
    MiravaStyle();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
};

} // namespace mirava::theme
