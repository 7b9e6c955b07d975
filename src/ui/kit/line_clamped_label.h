#pragma once

#include <QColor>
#include <QWidget>

namespace mirava {

// Word-wrapped text of at most `maxLines` lines; text that needs more is cut
// at the end of the last line with an ellipsis. Screen readers get the whole
// text.
class LineClampedLabel : public QWidget {
    Q_OBJECT
public:
    explicit LineClampedLabel(int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);
    // The lines as drawn at the current width, the last one elided if cut.
    QStringList visibleLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QStringList linesFor(int width) const;

    int m_maxLines;
    QString m_text;
    QColor m_color;
};

} // namespace mirava
