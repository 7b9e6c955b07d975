/*
 * Rates vacancies against a profile by plain text search. evaluate() breaks the target role and
 * the skills into lower-cased terms, counts how many occur in the vacancy's searchable text, and
 * scales each share to its maximum before adding the salary points. The same counts feed the
 * reasons, so score and explanation cannot disagree. The stop factor test searches the same text,
 * and sorting uses only the finished score.
 */
#include "career/career_match.h"

#include "career/career_list_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace mirava {
namespace {

constexpr int titlePoints = 45;
constexpr int skillsPoints = 40;
constexpr int salaryPoints = 15;
constexpr int unknownSalaryPoints = 5;
constexpr qsizetype shortestTitleToken = 3;
constexpr qsizetype shortestSkill = 2;
constexpr qsizetype skillsNamedInReason = 3;

// `pieces` without duplicates, in order of first occurrence.
QStringList distinct(QStringList pieces) {
    pieces.removeDuplicates();
    return pieces;
}

// The words of the target role: runs of Latin or Cyrillic letters, digits,
// "+" and "#" of 3 or more characters, lower-cased.
QStringList titleTokens(const QString& targetRole) {
    static const QRegularExpression separator(QStringLiteral("[^a-zа-яё0-9+#]+"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList tokens;
    // "Go / C++ Developer" gives "c++" and "developer"; "go" is too short and dropped, as "c#"
    // would be.
    for (const QString& piece : targetRole.toLower().split(separator)) {
        if (piece.size() >= shortestTitleToken)
            tokens.append(piece);
    }
    return distinct(tokens);
}

QStringList profileSkills(const QString& skills) {
    QStringList kept;
    for (const QString& piece : splitCareerList(skills)) {
        if (piece.size() >= shortestSkill)
            kept.append(piece);
    }
    // Repeated skills are removed so that they do not count twice in the matched number or in the
    // total.
    return distinct(kept);
}

QStringList occurringIn(const QStringList& terms, const QString& text) {
    QStringList found;
    for (const QString& term : terms) {
        // A case-sensitive substring test: the text must be lower-cased like the terms, and "java"
        // is also found inside "javascript".
        if (text.contains(term))
            found.append(term);
    }
    return found;
}

// `part` of `whole` scaled to `maximum`, rounded to the nearest integer,
// halves away from zero.
int scaledPoints(qsizetype part, qsizetype whole, int maximum) {
    // An empty role or skills list earns no points, and the division below never sees zero.
    if (whole == 0)
        return 0;
    // Two of three title words give 45 * 2 / 3 = 30 points; one of seven skills gives 40 / 7 =
    // 5.71, rounded to 6.
    return int(std::round(double(part) * maximum / double(whole)));
}

QString titleReason(qsizetype matched, qsizetype total) {
    if (total == 0)
        return QStringLiteral("целевая должность не задана");
    if (matched > 0)
        return QStringLiteral("совпадение по должности: %1 из %2").arg(matched).arg(total);
    return QStringLiteral("название должности не совпало");
}

QString skillsReason(const QStringList& matched, qsizetype total) {
    if (total == 0)
        return QStringLiteral("навыки не заданы");
    if (!matched.isEmpty())
        return u"навыки: " % matched.mid(0, skillsNamedInReason).join(QStringLiteral(", "));
    return QStringLiteral("совпадений по навыкам не найдено");
}

struct SalaryFit {
    int points;
    QString reason;
};

SalaryFit salaryFit(const CareerVacancy& vacancy, qint64 minimumSalary) {
    if (minimumSalary <= 0)
        return {0, QStringLiteral("зарплатный порог не задан")};
    if (!vacancy.salaryFrom && !vacancy.salaryTo)
        return {unknownSalaryPoints, QStringLiteral("зарплата не указана")};
    // The upper bound decides when there is one, so an offer of 100000 to 150000 meets a threshold
    // of 140000.
    const qint64 offered = vacancy.salaryTo ? *vacancy.salaryTo : *vacancy.salaryFrom;
    if (offered < minimumSalary)
        return {0, QStringLiteral("зарплата ниже ожиданий")};
    return {salaryPoints, QStringLiteral("зарплата соответствует")};
}

} // namespace

CareerMatch CareerMatch::evaluate(const CareerVacancy& vacancy, const CareerProfile& profile) {
    const QString text = vacancy.searchableText();

    const QStringList tokens = titleTokens(profile.targetRole);
    const qsizetype matchedTokens = occurringIn(tokens, text).size();
    const QStringList skills = profileSkills(profile.skills);
    const QStringList matchedSkills = occurringIn(skills, text);
    const SalaryFit salary = salaryFit(vacancy, profile.minimumSalary);

    // One of two title words (22.5, rounded to 23), two of three skills (26.67, rounded to 27) and
    // a fitting salary (15) make 65. The maxima add up to 100, so the clamp matters only if the
    // point constants change.
    const int score = std::clamp(
        scaledPoints(matchedTokens, tokens.size(), titlePoints) +
            scaledPoints(matchedSkills.size(), skills.size(), skillsPoints) + salary.points,
        0, 100);
    return CareerMatch{vacancy,
                       score,
                       {titleReason(matchedTokens, tokens.size()),
                        skillsReason(matchedSkills, skills.size()), salary.reason}};
}

bool isExcludedByStopFactors(const CareerVacancy& vacancy, const QStringList& excludedTerms) {
    if (excludedTerms.isEmpty())
        return false;
    const QString text = vacancy.searchableText();
    return std::any_of(excludedTerms.cbegin(), excludedTerms.cend(),
                       [&text](const QString& term) { return text.contains(term); });
}

void sortByScore(QList<CareerMatch>& matches) {
    // The stable sort leaves vacancies with equal scores in the order they came in.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const CareerMatch& a, const CareerMatch& b) { return a.score > b.score; });
}

} // namespace mirava
