#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace mirava {

// A vacancy of the job site as the service lists it. Also the form in which
// vacancies are kept in the daily selection and the pipeline.
struct CareerVacancy {
    QString id;
    QString title;
    QString employer;
    QString alternateUrl; // the vacancy's page on the job site
    QString salaryLabel;
    QString area;
    QString requirement;    // snippet text, markup tags removed
    QString responsibility; // snippet text, markup tags removed
    std::optional<qint64> salaryFrom;
    std::optional<qint64> salaryTo;

    // The lower-case title, employer, requirement and responsibility joined
    // with spaces: the text that matching and stop factors search in.
    QString searchableText() const;

    bool operator==(const CareerVacancy&) const = default;
};

} // namespace mirava
