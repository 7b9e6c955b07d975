// A tunnel configuration as the service issued it: any text, with its
// AllowedIPs lines rewritten. Every line that is neither an AllowedIPs line
// nor a blank line directly before one must come out unchanged and in order.

#include "connection/allowed_ips_rewrite.h"

#include "fuzz_check.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

using mirava::fuzz::check;

namespace {

bool isBlankCharacter(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isBlankLine(const QString& line) {
    for (const QChar c : line) {
        if (!isBlankCharacter(c))
            return false;
    }
    return true;
}

// The key AllowedIPs in any case, between blanks, then "=" and a value that
// is not blank.
bool isAllowedIpsLine(QString line) {
    if (line.endsWith(u'\r'))
        line.chop(1);
    qsizetype at = 0;
    while (at < line.size() && isBlankCharacter(line[at]))
        ++at;
    if (line.mid(at, 10).compare(QLatin1StringView("allowedips"), Qt::CaseInsensitive) != 0)
        return false;
    at += 10;
    while (at < line.size() && isBlankCharacter(line[at]))
        ++at;
    if (at == line.size() || line[at] != u'=')
        return false;
    return !isBlankLine(line.mid(at + 1));
}

// The lines the rewrite must keep as they are.
QStringList keptLines(const QStringList& lines) {
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isAllowedIpsLine(lines[i]))
            continue;
        if (isBlankLine(lines[i])) {
            qsizetype next = i + 1;
            while (next < lines.size() && isBlankLine(lines[next]))
                ++next;
            if (next < lines.size() && isAllowedIpsLine(lines[next]))
                continue;
        }
        kept.append(lines[i]);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString output = mirava::rewriteAllowedIps(input);
    const QStringList inputLines = input.split(u'\n');
    const QStringList outputLines = output.split(u'\n');

    QStringList outputOthers;
    for (const QString& line : outputLines) {
        if (line.startsWith(QLatin1StringView("AllowedIPs = ")) && isAllowedIpsLine(line))
            continue;
        outputOthers.append(line);
    }
    check(outputOthers == keptLines(inputLines), "every other line comes out unchanged, in order");
    check(outputLines.size() <= inputLines.size(), "no line is added");
    check(mirava::rewriteAllowedIps(output) == output ||
              output.contains(QLatin1StringView("0.0.0.0/0")) ||
              output.contains(QLatin1StringView("::/0")),
          "a rewritten text without full-tunnel routes is rewritten no further");
    return 0;
}
