/*
 * Cuts typed lists into lower-cased pieces; for example, "C++, ;Qt" gives "c++", an empty piece
 * and "qt".
 */
#include "career/career_list_text.h"

#include <QRegularExpression>

namespace mirava {

QStringList splitCareerList(const QString& text) {
    static const QRegularExpression separator(QStringLiteral("[,;\\n]"));
    QStringList pieces = text.split(separator);
    for (QString& piece : pieces)
        piece = piece.trimmed().toLower();
    return pieces;
}

} // namespace mirava
