#pragma once

#include <QStringList>
#include <QWidget>

namespace mirava {

// Wrapping text cut to at most `maxLines` lines (0: no limit); when the text
// is longer, the last shown line ends with an ellipsis. A word too long for
// a line is broken rather than cut off, and no line ends with a one-letter
// word. Only the start of a very long text is laid out. The full text as
// given is the accessible name.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    ClampedText(int maxLines, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setColor(const QColor& color);

    // The lines as painted at the current width.
    QStringList shownLines() const;
    bool isElided() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines {
        QStringList texts;
        bool elided = false;
    };
    const Lines& linesFor(int width) const;

    int m_maxLines;
    QString m_text;
    mutable int m_cachedWidth = -1;
    mutable Lines m_cached;
};

} // namespace mirava
