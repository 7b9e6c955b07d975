#include "connection/allowed_ips_rewrite.h"

#include <QStringList>
#include <optional>

namespace mirava {
namespace {

// The blanks of the configuration format: ASCII white space within a line.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r';
}

qsizetype skipBlanks(QStringView text, qsizetype from) {
    while (from < text.size() && isBlank(text[from]))
        ++from;
    return from;
}

bool isBlankLine(QStringView line) {
    return skipBlanks(line, 0) == line.size();
}

// The value of an AllowedIPs line; nothing for any other line. The value is
// looked for on this line only, so an empty one never takes the next line.
std::optional<QStringView> allowedIpsValue(QStringView line) {
    static constexpr QLatin1StringView key{"AllowedIPs"};
    qsizetype at = skipBlanks(line, 0);
    if (!line.mid(at).startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    at = skipBlanks(line, at + key.size());
    if (at == line.size() || line[at] != u'=')
        return std::nullopt;
    at = skipBlanks(line, at + 1);
    if (at == line.size())
        return std::nullopt;
    return line.mid(at);
}

QString splitFullTunnelRoutes(QStringView value) {
    return value.toString()
        .replace(QLatin1StringView("0.0.0.0/0"), QLatin1StringView("0.0.0.0/1, 128.0.0.0/1"))
        .replace(QLatin1StringView("::/0"), QLatin1StringView("::/1, 8000::/1"));
}

} // namespace

QString rewriteAllowedIps(const QString& configText) {
    QString result;
    result.reserve(configText.size() + 64);
    // Blank lines (with their line breaks) held back until it is known
    // whether an AllowedIPs line follows them.
    QString heldBlankLines;
    qsizetype start = 0;
    while (start < configText.size()) {
        const qsizetype newline = configText.indexOf(u'\n', start);
        const qsizetype end = newline < 0 ? configText.size() : newline;
        // A carriage return before the line feed belongs to the line break.
        const qsizetype contentEnd =
            newline > start && configText[newline - 1] == u'\r' ? newline - 1 : end;
        const qsizetype next = newline < 0 ? configText.size() : newline + 1;
        const QStringView line = QStringView(configText).mid(start, contentEnd - start);
        const QStringView lineBreak = QStringView(configText).mid(contentEnd, next - contentEnd);

        if (const std::optional<QStringView> value = allowedIpsValue(line)) {
            heldBlankLines.clear();
            result += QLatin1StringView("AllowedIPs = ") + splitFullTunnelRoutes(*value);
            result += lineBreak;
        } else if (isBlankLine(line)) {
            heldBlankLines += line;
            heldBlankLines += lineBreak;
        } else {
            result += heldBlankLines;
            heldBlankLines.clear();
            result += line;
            result += lineBreak;
        }
        start = next;
    }
    result += heldBlankLines;
    return result;
}

} // namespace mirava
