#pragma once

#include <QWidget>

namespace mirava {

// A detail of the look: its label in small capitals, a gap of 4, then the
// text in grey, size 13, line height 1.4.
class LookDetail : public QWidget {
    Q_OBJECT
public:
    LookDetail(const QString& label, const QString& text, QWidget* parent = nullptr);
};

} // namespace mirava
