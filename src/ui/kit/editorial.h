#pragma once

#include "kit/wrapping_label.h"

namespace mirava {

// The headline style: the bundled serif, medium weight, near-black, lines
// 1.08 times the size apart, wrapping. Keep the text plain: it is escaped and
// typeset (no line ends with a one-letter word); plainText() and the
// accessible name keep it as given.
class EditorialLabel : public WrappingLabel {
    Q_OBJECT
public:
    EditorialLabel(const QString& text, int size, QWidget* parent = nullptr);

    void setPlainText(const QString& text);
    QString plainText() const { return m_plainText; }
    int headlineSize() const { return m_size; }

private:
    int m_size;
    QString m_plainText;
};

EditorialLabel* editorial(const QString& text, int size = 30, QWidget* parent = nullptr);

} // namespace mirava
