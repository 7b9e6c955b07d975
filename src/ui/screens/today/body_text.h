#pragma once

#include "kit/wrapping_label.h"

namespace mirava {

// Wrapping plain text in Manrope at a given size and colour, with an optional
// line height (a multiple of the size). The text is escaped and also given as
// the accessible name, so screen readers read it as written.
class BodyText : public WrappingLabel {
    Q_OBJECT
public:
    BodyText(int pixelSize, quint32 argb, qreal lineHeight = 0, QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    QString plainText() const { return m_plainText; }

private:
    int m_lineHeightPx;
    QString m_plainText;
    bool m_shown = false;
};

// Grey (secondary) body text.
BodyText* greyText(int pixelSize, qreal lineHeight = 0);

} // namespace mirava
