#pragma once

#include <QFont>
#include <QLabel>

namespace mirava {

// A wrapping label of plain text in Manrope, in the given size, weight and
// colour; the text is also its accessible name.
QLabel* plainLabel(const QString& text, int pixelSize, quint32 argb,
                   QFont::Weight weight = QFont::Normal, QWidget* parent = nullptr);

} // namespace mirava
