#pragma once

#include <QWidget>

class QLabel;

namespace mirava {

class ClampedText;

// The number of the day with its meaning beside it. When the meaning's
// longest word would not fit beside the number, the meaning goes under the
// number rather than breaking the word.
class NumberFigure : public QWidget {
    Q_OBJECT
public:
    static constexpr int gap = 8;

    NumberFigure(QLabel* number, ClampedText* meaning, QWidget* parent = nullptr);

    // Places the children again after the number or the meaning changed.
    void refresh();
    bool meaningBesideAt(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChildren();

    QLabel* m_number;
    ClampedText* m_meaning;
};

} // namespace mirava
