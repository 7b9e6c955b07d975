#pragma once

#include <QLayout>
#include <QList>
#include <QMargins>
#include <array>
#include <utility>

namespace mirava {

// Lays its items out top to bottom in one column at most `maxWidth` wide,
// centred horizontally inside `margin` on every side. Cards reach out by their
// shadow margins so that their visible boxes line up with the other items and
// the gap between two boxes is exactly `spacing`.
class PageColumnLayout : public QLayout {
    Q_OBJECT
public:
    PageColumnLayout(int margin, int maxWidth, QWidget* parent = nullptr);
    PageColumnLayout(QMargins margins, int maxWidth, QWidget* parent = nullptr);
    ~PageColumnLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    // The rectangle of the column inside a parent of the given rectangle.
    QRect columnRect(const QRect& rect) const;
    int arrange(const QRect& rect, bool apply) const;
    void forgetMeasures();

    QList<QLayoutItem*> m_items;
    QMargins m_margins;
    int m_maxWidth;
    // The last two height-for-width answers (width, height): the size hint's
    // width and the shown width are asked for many times between two changes
    // of the items.
    mutable std::array<std::pair<int, int>, 2> m_measured{{{-1, 0}, {-1, 0}}};
};

} // namespace mirava
