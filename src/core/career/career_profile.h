#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mirava {

// What the user tells the career module about the work they look for.
struct CareerProfile {
    QString targetRole;       // desired position
    QString experience;       // companies, roles and real tasks
    QString skills;           // separated by ",", ";" or line breaks
    QString achievements;     // measurable achievements
    qint64 minimumSalary = 0; // in roubles; 0 means no threshold
    QString stopFactors;      // terms that exclude a vacancy, separated like skills

    // All five texts empty and no salary threshold.
    bool isEmpty() const;

    // The stop factors split at ",", ";" and line feeds, trimmed and
    // lower-cased, empty pieces dropped; order and duplicates kept.
    QStringList excludedTerms() const;

    // The facts an application draft starts from: the experience, skills
    // and achievements blocks that are not empty, each under its heading,
    // separated by a blank line.
    QString applicationContext() const;

    bool operator==(const CareerProfile&) const = default;
};

} // namespace mirava
