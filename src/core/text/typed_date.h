#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace mirava {

// Why a typed date can't be taken.
enum class TypedDateProblem { Incomplete, NoSuchDate, OutOfRange };

// A date as a person types it: day, month and a four-digit year separated by
// dots, slashes, dashes or spaces ("15.06.1985", "5/6/1985"), or eight digits
// in a row ("15061985"). Surrounding spaces are ignored.
struct TypedDate {
    QDate date;                              // valid when there is no problem
    std::optional<TypedDateProblem> problem; // none: `date` lies in [first, last]
};

TypedDate readTypedDate(const QString& text, QDate first, QDate last);

// What to tell the user about `problem`, naming the range for OutOfRange.
QString typedDateMessage(TypedDateProblem problem, QDate first, QDate last);

// The form readTypedDate reads back: "15.06.1985".
QString typedDateText(QDate date);

} // namespace mirava
