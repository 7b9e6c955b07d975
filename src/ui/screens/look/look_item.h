#pragma once

#include <QWidget>

namespace mirava {

// One piece of the outfit: "• " and the text, grey, size 13, with a little
// space below.
class LookItem : public QWidget {
    Q_OBJECT
public:
    explicit LookItem(const QString& text, QWidget* parent = nullptr);

    // "• " followed by the piece.
    QString shownText() const { return m_shownText; }

private:
    QString m_shownText;
};

} // namespace mirava
