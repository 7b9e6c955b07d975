#pragma once

#include "kit/cover_picture.h"

#include <QWidget>

namespace mirava {

// The installed picture of a tarot card chosen from its title, as wide as the
// widget up to maximumPictureWidth and 1.5 times as high, scaled to cover and
// with rounded corners; a layout wider than the cap centres it. The
// picture is decoded off the UI thread at the size it is shown; until it is
// there a tinted area stands in.
class TarotArtwork : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal heightRatio = 1.5;
    static constexpr int radius = 20;
    static constexpr int maximumPictureWidth = 420;

    explicit TarotArtwork(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // The installed path of the picture chosen for the current title.
    QString picturePath() const { return m_path; }
    bool hasPicture() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    CoverPicture* m_picture;
};

} // namespace mirava
