#pragma once

#include "kit/picture_decoding.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPixmap>

namespace mirava {

// A picture shown cropped to cover an area, decoded off the UI thread at the
// size it is shown. The owner asks for the pixmap of its current size when it
// paints: a null pixmap while that size is being decoded (the owner paints
// its stand-in), and ready() once it has arrived. A new size is decoded anew
// from the encoded source; meanwhile the pixmap of the previous size stands
// in (the owner draws it into its area).
class CoverPicture : public QObject {
    Q_OBJECT
public:
    explicit CoverPicture(QObject* parent = nullptr);

    void setSource(EncodedPicture source);
    bool hasSource() const { return !m_source.isEmpty(); }
    // Whether a pixmap has been decoded (for some size).
    bool isReady() const { return !m_pixmap.isNull(); }

    // How many pictures are being decoded in the whole application (a
    // screenshot waits for them).
    static int decodingNow();

    // The picture for an area of `size` logical pixels at `devicePixelRatio`;
    // starts decoding it when that size is not there yet.
    QPixmap pixmap(QSize size, qreal devicePixelRatio);

signals:
    // A pixmap asked for has arrived (`decoded`), or the source did not
    // decode.
    void ready(bool decoded);

private:
    QCoro::Task<> decode(EncodedPicture source, QSize pixels, qreal devicePixelRatio,
                         quint64 ticket);

    EncodedPicture m_source;
    QPixmap m_pixmap;
    QSize m_pending;
    quint64 m_ticket = 0;
};

} // namespace mirava
