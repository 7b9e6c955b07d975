#pragma once

#include <QFont>
#include <QLabel>
#include <QList>
#include <QMargins>

namespace mirava {

// A word-wrapping label that remembers the heights it has measured. A plain
// QLabel lays its whole text out again on every height-for-width query, and
// a page of cards asks many times while it is built and shown; here a
// repeated query for the same text, font and margins is answered at once.
class WrappingLabel : public QLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

private:
    // What a measured height depends on.
    struct Inputs {
        QString text;
        QFont font;
        QMargins contentsMargins;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        Qt::TextFormat format = Qt::AutoText;
        bool wordWrap = false;

        bool operator==(const Inputs&) const = default;
    };
    struct Measured {
        int width;
        int height;
    };

    Inputs currentInputs() const;

    mutable Inputs m_measuredInputs;
    mutable QList<Measured> m_measured;
};

} // namespace mirava
