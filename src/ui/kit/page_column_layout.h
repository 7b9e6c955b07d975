#pragma once

#include <QLayout>
#include <QList>

namespace mirava {

// Lays its items out top to bottom in one column at most `maxWidth` wide,
// centred horizontally inside `margin` on every side. Cards reach out by their
// shadow margins so that their visible boxes line up with the other items and
// the gap between two boxes is exactly `spacing`.
class PageColumnLayout : public QLayout {
    Q_OBJECT
public:
    PageColumnLayout(int margin, int maxWidth, QWidget* parent = nullptr);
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
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    // The rectangle of the column inside a parent of the given rectangle.
    QRect columnRect(const QRect& rect) const;
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int margin_;
    int maxWidth_;
};

} // namespace mirava
