/*
 * Cuts a byte stream, fed in pieces of any size, into HTTP requests. next reads a head, waits for
 * the body it announces, then decodes the target; members hold the progress, so a call after
 * NeedMore resumes where the last one stopped. Some errors leave the stream at the start of the
 * next request, while others set m_failed and end parsing for good. A finished request must be
 * taken before next is called again, as the following head overwrites it.
 */
#include "http_request_parser.h"

#include <QStringDecoder>

namespace mirava {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isTokenChar(char c) {
    static constexpr QByteArrayView extra("!#$%&'*+-.^_`|~");
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           extra.contains(c);
}

bool isToken(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Accepts digits only, so "+5" and "-1" are refused. Eighteen digits stay below the 64-bit maximum
// of about 9.2e18, so the sum cannot overflow a 64-bit qsizetype.
std::optional<qsizetype> parseLength(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qsizetype value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<QString> percentDecode(QByteArrayView text, bool plusIsSpace) {
    // Bytes are collected first and decoded as UTF-8 afterwards, because one character may span
    // several escapes: "%D0%9E" is the single letter "О".
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2 and is refused at i = 0, while
            // "%41" has size 3 and passes.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.append(char(high * 16 + low));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            bytes.append(' ');
        } else {
            bytes.append(c);
        }
    }
    // Stateless makes a character cut off at the end an error instead of a state kept for a later
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

bool HttpRequestParser::hasPartialRequest() const {
    // A failed parser reports false, since its leftover bytes will never become a request.
    return !m_failed && (!m_buffer.isEmpty() || m_haveHead || m_skipRemaining > 0);
}

void HttpRequestParser::feed(const QByteArray& bytes) {
    m_buffer.append(bytes);
}

HttpRequestParser::Result HttpRequestParser::fail(int status, QString detail,
                                                  bool closeConnection) {
    m_error = HttpParseError{status, std::move(detail), closeConnection};
    if (closeConnection)
        m_failed = true;
    m_haveHead = false;
    return Result::Error;
}

HttpRequestParser::Result HttpRequestParser::next() {
    // The error was already reported once; repeating it would make the caller answer again.
    if (m_failed)
        return Result::NeedMore;
    // Discards an oversized body as it arrives. With 2,000,000 bytes to skip and 65,536 buffered,
    // 1,934,464 remain. The 413 is reported only after the last one, when the buffer begins at the
    // next request.
    if (m_skipRemaining > 0) {
        const qint64 skip = std::min<qint64>(m_skipRemaining, m_buffer.size());
        m_buffer.remove(0, skip);
        m_skipRemaining -= skip;
        if (m_skipRemaining > 0)
            return Result::NeedMore;
        return fail(413, QStringLiteral("Request body too large"), false);
    }
    if (!m_haveHead) {
        const Result head = readHead();
        if (head != Result::Request)
            return head;
    }
    if (m_buffer.size() < m_bodyLength)
        return Result::NeedMore;
    m_request.body = m_buffer.left(m_bodyLength);
    m_buffer.remove(0, m_bodyLength);
    // The body is already out of the buffer here, so a target that fails to decode costs only this
    // request and the connection can go on.
    m_haveHead = false;
    return decodeTarget();
}

HttpRequestParser::Result HttpRequestParser::decodeTarget() {
    // The target is split before decoding, so an escaped "%3F" stays part of the path.
    const qsizetype question = m_target.indexOf('?');
    const auto path = percentDecode(
        QByteArrayView(m_target).first(question < 0 ? m_target.size() : question), false);
    if (!path)
        return fail(400, QStringLiteral("Invalid path encoding"), false);
    m_request.path = *path;
    if (question < 0)
        return Result::Request;
    // Pairs are also split before decoding, so "%26" and "%3D" are plain data. "a=b=c" gives key
    // "a" with value "b=c", and "a" alone gives an empty value.
    for (const QByteArray& pair : m_target.mid(question + 1).split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArrayView rawKey = QByteArrayView(pair).first(equals < 0 ? pair.size() : equals);
        const QByteArrayView rawValue =
            equals < 0 ? QByteArrayView() : QByteArrayView(pair).sliced(equals + 1);
        const auto key = percentDecode(rawKey, true);
        const auto value = percentDecode(rawValue, true);
        if (!key || !value)
            return fail(400, QStringLiteral("Invalid query encoding"), false);
        m_request.query.append({*key, *value});
    }
    return Result::Request;
}

HttpRequestParser::Result HttpRequestParser::readHead() {
    // Blank lines before a request line are allowed and skipped.
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (m_buffer.size() > m_limits.maxHeaderBytes)
            return fail(431, QStringLiteral("Request header too large"), true);
        return Result::NeedMore;
    }
    // The cap covers the blank line that ends the head, so a head is refused
    // alike whether it arrives whole or a few bytes at a time.
    if (end + 4 > m_limits.maxHeaderBytes)
        return fail(431, QStringLiteral("Request header too large"), true);
    // Every line of the head, the last one included, ends with CR LF.
    QList<QByteArray> lines = m_buffer.left(end + 2).split('\n');
    // Splitting after the final line feed leaves an empty last piece, which is not a header line.
    lines.removeLast();
    m_buffer.remove(0, end + 4);

    QByteArray firstLine = lines.first();
    // The split is at line feeds, so a bare one without a carriage return shows up as a line
    // lacking its ending and is refused.
    if (!firstLine.endsWith('\r'))
        return fail(400, QStringLiteral("Malformed request line"), true);
    firstLine.chop(1);
    const QList<QByteArray> requestLine = firstLine.split(' ');
    // Exactly three parts are needed: a doubled space adds an empty fourth and fails. Targets such
    // as "*" or a full URL fail for want of the leading slash.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/'))
        return fail(400, QStringLiteral("Malformed request line"), true);
    const QByteArray& version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return fail(505, QStringLiteral("Unsupported HTTP version"), true);

    m_request = HttpRequest{};
    m_request.method = requestLine[0];
    m_target = requestLine[1];
    // HTTP/1.0 closes by default and HTTP/1.1 stays open; a Connection header below can change
    // either.
    m_wantsClose = version == "HTTP/1.0";
    std::optional<qsizetype> length;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith('\r'))
            return fail(400, QStringLiteral("Malformed header line"), true);
        line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Covers a missing colon and an empty name. A space before the colon, or a continuation
        // line starting with one, fails the token check.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return fail(400, QStringLiteral("Malformed header line"), true);
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            const auto parsed = parseLength(value);
            // Repeated lengths pass only if they agree; otherwise the end of the body would be
            // ambiguous.
            if (!parsed || (length && *length != *parsed))
                return fail(400, QStringLiteral("Invalid Content-Length"), true);
            length = parsed;
        } else if (name == "transfer-encoding") {
            return fail(411, QStringLiteral("Request bodies need a Content-Length"), true);
        } else if (name == "connection") {
            const QByteArray token = value.toLower();
            if (token == "close")
                m_wantsClose = true;
            else if (token == "keep-alive")
                m_wantsClose = false;
        }
        m_request.headers.append({name, value});
    }

    // Without a length the body is empty, and whatever follows the head is the next request.
    m_bodyLength = length.value_or(0);
    // With the default limits, a 5 MiB body is skipped and the connection survives, while a 100
    // MiB one is refused at once and the connection closes.
    if (m_bodyLength > m_limits.maxBodyBytes) {
        if (m_bodyLength > m_limits.maxSkippedBodyBytes)
            return fail(413, QStringLiteral("Request body too large"), true);
        m_skipRemaining = m_bodyLength;
        // Starts skipping with what is already buffered. m_skipRemaining is above zero here, so
        // next takes its first branch and does not come back to this method.
        return next();
    }

    m_haveHead = true;
    return Result::Request;
}

} // namespace mirava
