#pragma once

#include "http_message.h"

#include <QByteArray>
#include <QString>

namespace mirava {

// Why a request could not be read: the status to answer with, the reason for
// the "detail", and whether the connection can go on afterwards.
struct HttpParseError {
    int status = 400;
    QString detail;
    bool closeConnection = false;
};

// Reads HTTP/1.x requests from a byte stream. Bodies need a Content-Length;
// header blocks and bodies are capped. A body over the cap is skipped without
// being kept (up to a hard limit), so the client still gets its 413 answer.
class HttpRequestParser {
public:
    struct Limits {
        qsizetype maxHeaderBytes = 32 * 1024;
        qsizetype maxBodyBytes = 1024 * 1024;
        qint64 maxSkippedBodyBytes = 64LL * 1024 * 1024;
    };
    enum class Result { NeedMore, Request, Error };

    explicit HttpRequestParser(Limits limits) : m_limits(limits) {}

    void feed(const QByteArray& bytes);
    // Tries to take the next request from what was fed so far.
    Result next();
    HttpRequest takeRequest() { return std::move(m_request); }
    HttpParseError error() const { return m_error; }
    // Whether part of a request has arrived but not yet the whole of it.
    bool hasPartialRequest() const;
    // Whether the client asked to close the connection after this request.
    bool wantsClose() const { return m_wantsClose; }

private:
    Result fail(int status, QString detail, bool closeConnection);
    Result readHead();
    Result decodeTarget();

    Limits m_limits;
    QByteArray m_buffer;
    HttpRequest m_request;
    QByteArray m_target;
    HttpParseError m_error;
    bool m_haveHead = false;
    bool m_wantsClose = false;
    qsizetype m_bodyLength = 0;
    qint64 m_skipRemaining = 0;
    bool m_failed = false;
};

// Strict percent-decoding: every "%" needs two hex digits, the result must be
// UTF-8. `plusIsSpace` applies to query components.
std::optional<QString> percentDecode(QByteArrayView text, bool plusIsSpace);

} // namespace mirava
