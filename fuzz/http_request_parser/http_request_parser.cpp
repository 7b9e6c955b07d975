// The reference service's request reader. The input after its first byte is
// the byte stream of one connection; it is read once as a whole and once in
// pieces whose size the first byte picks, and both readings must agree.

#include "http_request_parser.h"

#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>

using mirava::fuzz::check;

namespace {

// What the parser made of the stream: one entry per request or error.
struct Outcome {
    mirava::HttpRequestParser::Result result;
    QByteArray method;
    QString path;
    QList<std::pair<QString, QString>> query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int errorStatus = 0;
    bool closeConnection = false;
    bool wantsClose = false;

    bool operator==(const Outcome&) const = default;
};

// Small caps, so inputs of a few kilobytes reach every limit.
constexpr mirava::HttpRequestParser::Limits limits{512, 1024, 4096};

void drain(mirava::HttpRequestParser& parser, QList<Outcome>& outcomes) {
    using Result = mirava::HttpRequestParser::Result;
    for (Result result = parser.next(); result != Result::NeedMore; result = parser.next()) {
        Outcome outcome{result};
        if (result == Result::Request) {
            mirava::HttpRequest request = parser.takeRequest();
            check(request.body.size() <= limits.maxBodyBytes, "a kept body is within its cap");
            outcome.method = request.method;
            outcome.path = request.path;
            outcome.query = request.query;
            outcome.headers = request.headers;
            outcome.body = request.body;
            outcome.wantsClose = parser.wantsClose();
        } else {
            const mirava::HttpParseError error = parser.error();
            outcome.errorStatus = error.status;
            outcome.closeConnection = error.closeConnection;
        }
        outcomes.append(outcome);
    }
}

QList<Outcome> readWhole(const QByteArray& stream) {
    mirava::HttpRequestParser parser(limits);
    QList<Outcome> outcomes;
    parser.feed(stream);
    drain(parser, outcomes);
    return outcomes;
}

QList<Outcome> readInPieces(const QByteArray& stream, qsizetype pieceSize) {
    mirava::HttpRequestParser parser(limits);
    QList<Outcome> outcomes;
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
        parser.feed(stream.mid(at, pieceSize));
        drain(parser, outcomes);
    }
    return outcomes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype pieceSize = data[0] % 16 + 1;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    check(readWhole(stream) == readInPieces(stream, pieceSize),
          "a stream reads the same however it is split");
    return 0;
}
