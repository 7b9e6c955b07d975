#pragma once

#include <QWidget>

namespace mirava {

// One line of text that shrinks its font to fit the width it is given
// instead of wrapping or cutting. The text is the accessible name.
class FittedText : public QWidget {
    Q_OBJECT
public:
    FittedText(const QFont& font, quint32 argb, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The font the text is painted in at the current width.
    QFont shownFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace mirava
