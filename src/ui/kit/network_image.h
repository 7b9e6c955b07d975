#pragma once

#include "kit/cover_picture.h"

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace mirava {

// Fetches the bytes of a picture. Throws (or returns bytes that do not
// decode) when the picture is not available.
using ImageLoader = std::function<QCoro::Task<QByteArray>(QUrl)>;

// A picture fetched from an address through an injected loader, shown with
// rounded corners at its own aspect ratio (height follows width). While it
// loads a tinted box stands in; when loading or decoding fails, the fall-back
// picture (or the tinted box) is shown. The picture is decoded off the UI
// thread at the size it is shown; the tinted box stays until it arrives.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Loaded, Failed };

    explicit NetworkImage(ImageLoader loader, QWidget* parent = nullptr);

    // Starts loading; a later call wins over an earlier one still running.
    void setUrl(const QUrl& url);
    void setFallback(const QPixmap& fallback);
    void setCornerRadius(int radius);
    // Width ÷ height used until a picture is there.
    void setAspectRatio(qreal ratio);

    State state() const { return m_state; }
    // The size of the loaded picture (from its header); empty before.
    QSize pictureSize() const { return m_pictureSize; }
    // Whether the loaded picture has been decoded and is painted.
    bool hasPicture() const { return m_picture->isReady(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void stateChanged(mirava::NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> load(QUrl url, quint64 ticket);
    void setState(State state);
    qreal shownRatio() const;

    ImageLoader m_loader;
    QPixmap m_fallback;
    QSize m_pictureSize;
    CoverPicture* m_picture;
    State m_state = State::Empty;
    quint64 m_ticket = 0;
    int m_radius = 20;
    qreal m_ratio = 1.0;
};

} // namespace mirava
