#pragma once

#include "kit/cover_picture.h"
#include "kit/network_image.h"
#include "look/daily_look.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace mirava {

// The look's picture, filling an area two thirds as high as it is wide,
// scaled to cover it (cropping what overflows), with the top corners
// rounded like the card's. On a wide card the picture keeps at most
// maximumPictureWidth, centred below a margin with all corners rounded, so it
// never fills a large window's first screen. It shows the published picture when the look has
// one and it loads; while it loads the area stays empty. Otherwise (no
// address, or loading or decoding failed) the installed reserve picture of
// the look, and without one a plain tinted area. The chosen picture is
// decoded off the UI thread at the size it is shown; the tint stands in
// until it arrives. One element shows one look for its whole life: another
// look gets a new element.
class DailyLookImage : public QWidget {
    Q_OBJECT
public:
    enum class Source { Loading, Published, Reserve, Tint };
    Q_ENUM(Source)

    static constexpr qreal aspectRatio = 1.5;
    static constexpr int maximumPictureWidth = 560;
    // The margin above and at least beside a capped picture, and its corners.
    static constexpr int cappedMargin = 22;
    static constexpr int cappedRadius = 20;

    // `loadPicture` fetches a published picture; it isn't called for a look
    // without an address.
    DailyLookImage(const DailyLook& look, ImageLoader loadPicture, int cornerRadius,
                   QWidget* parent = nullptr);

    const QString& lookId() const { return m_lookId; }
    Source source() const { return m_source; }
    // Whether the chosen picture has been decoded and is painted.
    bool hasPicture() const;
    // Where the picture is painted inside the widget.
    QRect pictureRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void sourceChanged(mirava::DailyLookImage::Source source);
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadPublished(QUrl url, ImageLoader loadPicture);
    void showFallback();
    void show(Source source, EncodedPicture picture);
    void pictureDecoded(bool decoded);

    QString m_lookId;
    std::optional<QString> m_assetPath;
    int m_cornerRadius;
    Source m_source = Source::Loading;
    CoverPicture* m_picture;
};

} // namespace mirava
