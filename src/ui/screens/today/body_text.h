#pragma once

#include "kit/wrapping_label.h"

namespace mirava {

// Wrapping plain text in Manrope at a given size and colour, with an optional
// line height (a multiple of the size). The text is escaped and typeset (no
// line ends with a one-letter word); plainText() and the accessible name keep
// it as written, so screen readers read it so.
class BodyText : public WrappingLabel {
    Q_OBJECT
public:
    BodyText(int pixelSize, quint32 argb, qreal lineHeight = 0, QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    QString plainText() const { return m_plainText; }

private:
    qreal m_lineHeight;
    QString m_plainText;
    bool m_shown = false;
};

// Grey (secondary) body text.
BodyText* greyText(int pixelSize, qreal lineHeight = 0);

} // namespace mirava
