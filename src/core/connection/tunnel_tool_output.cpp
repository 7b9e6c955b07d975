/*
 * Reads facts out of the text that the service query and the tunnel tool print. Both functions
 * work on the text alone, and text they do not recognise gives false or 0 instead of an error.
 */
#include "connection/tunnel_tool_output.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

namespace mirava {

bool serviceQueryShowsRunning(const QString& standardOutput, const QString& standardError) {
    static const QRegularExpression runningStateCode(QStringLiteral(R"(:\s*4\s+)"));
    static const QRegularExpression runningWord(QStringLiteral(R"(\bRUNNING\b)"));
    // The line break keeps the last word of one stream from joining the first word of the other.
    const QString text = (standardOutput + u'\n' + standardError).toUpper();
    return runningStateCode.match(text).hasMatch() || runningWord.match(text).hasMatch();
}

qint64 receivedBytesFromTransfer(const QString& standardOutput) {
    static const QRegularExpression lineBreaks(QStringLiteral(R"([\r\n]+)"));
    static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
    qint64 sum = 0;
    for (const QString& line : standardOutput.split(lineBreaks)) {
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 3)
            continue;
        bool isInteger = false;
        // Counted from the end: for "key 700 300" the index is 3 - 2 = 1, which gives 700.
        const qint64 received = fields[fields.size() - 2].toLongLong(&isInteger);
        if (!isInteger)
            continue;
        // Tested before adding, since signed overflow is undefined: the limit is shifted by the
        // received amount and the sum compared with that.
        const bool overflows = received > 0 ? sum > std::numeric_limits<qint64>::max() - received
                                            : sum < std::numeric_limits<qint64>::min() - received;
        if (overflows)
            return 0;
        sum += received;
    }
    return sum;
}

} // namespace mirava
