#include "net/strict_utf8.h"

#include "net/request_errors.h"

#include <QStringDecoder>

namespace mirava {

QString decodeUtf8Strictly(QByteArrayView bytes) {
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw FormatError(QStringLiteral("Response body is not valid UTF-8"));
    }
    return text;
}

} // namespace mirava
