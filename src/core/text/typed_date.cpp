/*
 * Turns typed text into a date within a range, or into the reason it was refused, and words that
 * reason for the user. Checks run from shape to calendar to range, so the first failure decides
 * the message.
 */
#include "text/typed_date.h"

#include <QRegularExpression>

namespace mirava {

TypedDate readTypedDate(const QString& text, QDate first, QDate last) {
    static const QRegularExpression separated(
        QStringLiteral(R"(^(\d{1,2})[.\/\- ](\d{1,2})[.\/\- ](\d{4})$)"));
    // Without separators both day and month need two digits: "561985" is Incomplete, while
    // "5.6.1985" matches the first pattern.
    static const QRegularExpression packed(QStringLiteral(R"(^(\d{2})(\d{2})(\d{4})$)"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = separated.match(trimmed);
    if (!match.hasMatch())
        match = packed.match(trimmed);
    if (!match.hasMatch())
        return {{}, TypedDateProblem::Incomplete};
    // QDate takes year, month, day, so the groups are read in reverse; "31.02.2024" has the right
    // shape but ends as NoSuchDate.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    if (!date.isValid())
        return {{}, TypedDateProblem::NoSuchDate};
    if (date < first || date > last)
        return {{}, TypedDateProblem::OutOfRange};
    return {date, std::nullopt};
}

QString typedDateMessage(TypedDateProblem problem, QDate first, QDate last) {
    switch (problem) {
    case TypedDateProblem::Incomplete:
        return QStringLiteral("Введите дату полностью: ДД.ММ.ГГГГ");
    case TypedDateProblem::NoSuchDate:
        return QStringLiteral("Такой даты нет: проверьте день и месяц");
    case TypedDateProblem::OutOfRange:
        return QStringLiteral("Выберите дату с %1 по %2")
            .arg(typedDateText(first), typedDateText(last));
    }
    return {};
}

QString typedDateText(QDate date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace mirava
