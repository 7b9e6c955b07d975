/*
 * Checks how a vacancy is scored against a career profile, how stop factors exclude one, and how
 * matches are sorted. The rows of the evaluate table pair a vacancy and a profile with the score
 * and reasons that CareerMatch::evaluate must return. Together they fix a scale of 45 points for
 * the title, 40 for skills and 15 for salary, with one reason for each part in that order. The
 * helpers at the top fill only the fields a row is about, so the other parts of the profile stay
 * unset and add nothing.
 */
#include "career/career_match.h"

#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Both salary bounds default to unset, which evaluate reports as a salary that is not stated once
// the profile has a minimum.
CareerVacancy vacancy(const QString& title, const QString& requirement = {},
                      std::optional<qint64> from = std::nullopt,
                      std::optional<qint64> to = std::nullopt) {
    CareerVacancy v;
    v.id = u"1"_s;
    v.title = title;
    v.employer = u"Acme"_s;
    v.requirement = requirement;
    v.salaryFrom = from;
    v.salaryTo = to;
    return v;
}

// A part left at its default counts as not set. A row that passes only a role therefore expects
// noSkills and noThreshold next to its title reason.
CareerProfile profile(const QString& targetRole, const QString& skills = {},
                      qint64 minimumSalary = 0) {
    CareerProfile p;
    p.targetRole = targetRole;
    p.skills = skills;
    p.minimumSalary = minimumSalary;
    return p;
}

// The first three reasons are for a part the profile leaves unset, the last two for a part that is
// set but matches nothing. Texts are compared exactly, so new wording in evaluate has to be
// repeated here.
const QString noRole = u"целевая должность не задана"_s;
const QString noSkills = u"навыки не заданы"_s;
const QString noThreshold = u"зарплатный порог не задан"_s;
const QString titleMissed = u"название должности не совпало"_s;
const QString skillsMissed = u"совпадений по навыкам не найдено"_s;

} // namespace

// Data tables store their values by meta type, and this lets the two structs be used as column
// types.
Q_DECLARE_METATYPE(CareerVacancy)
Q_DECLARE_METATYPE(CareerProfile)

class TestCareerMatch : public QObject {
    Q_OBJECT
private slots:
    void evaluate_data() {
        QTest::addColumn<CareerVacancy>("vacancy");
        QTest::addColumn<CareerProfile>("profile");
        QTest::addColumn<int>("score");
        QTest::addColumn<QStringList>("reasons");

        CareerVacancy example =
            vacancy(u"Project Manager (IT)"_s, u"Опыт работы с Jira"_s, 180000, 250000);
        example.responsibility = u"Ведение проектов по Agile"_s;
        // The role gives the tokens senior, project and manager, and the title holds two of them:
        // 45 * 2 / 3 = 30. Agile is found in the responsibility text and jira in the requirement,
        // so two of three skills give 40 * 2 / 3 = 26.67. The upper bound 250000 reaches 200000
        // and adds 15, which brings the rounded total to 72.
        QTest::newRow("worked example")
            << example << profile(u"Senior Project Manager"_s, u"Agile, Jira; Scrum"_s, 200000)
            << 72
            << QStringList{u"совпадение по должности: 2 из 3"_s, u"навыки: agile, jira"_s,
                           u"зарплата соответствует"_s};
        // The vacancy is the same as above, so the 0 comes from the profile alone: a part that is
        // not set earns no points, whatever the vacancy offers.
        QTest::newRow("empty profile")
            << example << CareerProfile() << 0 << QStringList{noRole, noSkills, noThreshold};

        // Title tokens.
        QTest::newRow("two-letter role is not set") << vacancy(u"PM"_s) << profile(u"PM"_s) << 0
                                                    << QStringList{noRole, noSkills, noThreshold};
        QTest::newRow("role matched whatever its case")
            << vacancy(u"Разработчик"_s) << profile(u"РАЗРАБОТЧИК"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        QTest::newRow("plus signs belong to the token")
            << vacancy(u"Разработчик c++"_s) << profile(u"c++"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        // If the plus signs were stripped, the token would be a bare "c" and too short to count,
        // and the reason would be noRole instead of titleMissed.
        QTest::newRow("c++ token is not found in plain c")
            << vacancy(u"Разработчик c"_s) << profile(u"c++"_s) << 0
            << QStringList{titleMissed, noSkills, noThreshold};
        // Title tokens need at least three characters. "c#" has two and is dropped, so the count
        // is 1 of 1 and the full 45 points are given.
        QTest::newRow("letter with # is too short, c# developer has one token")
            << vacancy(u"C# Developer"_s) << profile(u"C# Developer"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        // "front" and "end" are both long enough to count. One of two gives 22.5, which is rounded
        // up to 23.
        QTest::newRow("hyphen splits a word in two")
            << vacancy(u"Front разработчик"_s) << profile(u"front-end"_s) << 23
            << QStringList{u"совпадение по должности: 1 из 2"_s, noSkills, noThreshold};
        QTest::newRow("dot splits a word, the short piece is dropped")
            << vacancy(u"Node разработчик"_s) << profile(u"node.js"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        // The slash separates and the second "аналитик" is dropped, which leaves two tokens.
        // Counting the repeat would give 2 of 3 and 30 points.
        QTest::newRow("repeated token counts once")
            << vacancy(u"Аналитик"_s) << profile(u"аналитик / Аналитик данных"_s) << 23
            << QStringList{u"совпадение по должности: 1 из 2"_s, noSkills, noThreshold};
        QTest::newRow("ё is a letter")
            << vacancy(u"Ёлочный дизайнер"_s) << profile(u"ёлочный"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        // The search is for a substring, not a whole word: "менеджер" is found in "менеджеры".
        QTest::newRow("token found inside a longer word")
            << vacancy(u"Менеджеры проектов"_s) << profile(u"менеджер"_s) << 45
            << QStringList{u"совпадение по должности: 1 из 1"_s, noSkills, noThreshold};
        // The title here does not hold the role, so points could come only from the area, and none
        // are expected.
        QTest::newRow("area is not searched") << [] {
            CareerVacancy v = vacancy(u"Бухгалтер"_s);
            v.area = u"Москва"_s;
            return v;
        }() << profile(u"Москва"_s) << 0 << QStringList{titleMissed, noSkills, noThreshold};

        // Skills.
        QTest::newRow("one of three skills rounds down to 13")
            << vacancy(u"x"_s, u"sql"_s) << profile(QString(), u"SQL, Python, Excel"_s) << 13
            << QStringList{noRole, u"навыки: sql"_s, noThreshold};
        // Skills may be as short as two characters, one fewer than title tokens. "go" is found at
        // the start of "google".
        QTest::newRow("two-letter skill matches inside a word")
            << vacancy(u"x"_s, u"Google Analytics"_s) << profile(QString(), u"go"_s) << 40
            << QStringList{noRole, u"навыки: go"_s, noThreshold};
        // A line feed separates skills too. "R" is dropped before counting, so sql is one of one
        // and earns the full 40 rather than half.
        QTest::newRow("one-letter skill is ignored")
            << vacancy(u"x"_s, u"r и sql"_s) << profile(QString(), u"R\nSQL"_s) << 40
            << QStringList{noRole, u"навыки: sql"_s, noThreshold};
        QTest::newRow("only one-letter skills count as not set")
            << vacancy(u"x"_s, u"r c"_s) << profile(QString(), u"R; C"_s) << 0
            << QStringList{noRole, noSkills, noThreshold};
        QTest::newRow("no skill found")
            << vacancy(u"x"_s, u"excel"_s) << profile(QString(), u"Figma"_s) << 0
            << QStringList{noRole, skillsMissed, noThreshold};
        // Four of five skills match, so the score is 40 * 4 / 5 = 32. All four count, though the
        // reason stops after three and leaves out jira.
        QTest::newRow("reason names the first three in profile order")
            << vacancy(u"x"_s, u"jira sql figma excel"_s)
            << profile(QString(), u"Excel, Figma, Tableau, SQL, Jira"_s) << 32
            << QStringList{noRole, u"навыки: excel, figma, sql"_s, noThreshold};
        // "SQL" and "sql" are one skill, so one of two matches and gives 20.
        QTest::newRow("duplicate skill counts once")
            << vacancy(u"x"_s, u"sql"_s) << profile(QString(), u"SQL, sql, Excel"_s) << 20
            << QStringList{noRole, u"навыки: sql"_s, noThreshold};

        // Salary.
        QTest::newRow("upper bound meets the minimum")
            << vacancy(u"x"_s, {}, 100000, 200000) << profile(QString(), {}, 150000) << 15
            << QStringList{noRole, noSkills, u"зарплата соответствует"_s};
        // With no upper bound the lower one is compared, and 100000 does not reach 150000.
        QTest::newRow("lower bound alone is below")
            << vacancy(u"x"_s, {}, 100000) << profile(QString(), {}, 150000) << 0
            << QStringList{noRole, noSkills, u"зарплата ниже ожиданий"_s};
        QTest::newRow("equal to the minimum")
            << vacancy(u"x"_s, {}, 150000) << profile(QString(), {}, 150000) << 15
            << QStringList{noRole, noSkills, u"зарплата соответствует"_s};
        // When an upper bound is present it alone decides: 140000 is below 150000 even though the
        // lower bound of 200000 is not.
        QTest::newRow("upper bound below although the lower is not compared")
            << vacancy(u"x"_s, {}, 200000, 140000) << profile(QString(), {}, 150000) << 0
            << QStringList{noRole, noSkills, u"зарплата ниже ожиданий"_s};
        // An unstated salary still earns 5 of the 15 points, so it ranks above one known to be too
        // low.
        QTest::newRow("no bounds with a minimum")
            << vacancy(u"x"_s) << profile(QString(), {}, 150000) << 5
            << QStringList{noRole, noSkills, u"зарплата не указана"_s};
        QTest::newRow("no bounds without a minimum")
            << vacancy(u"x"_s) << profile(QString(), {}, 0) << 0
            << QStringList{noRole, noSkills, noThreshold};
        // Only a minimum above zero sets a threshold. Otherwise the salary part gives no points,
        // even when the vacancy states a bound.
        QTest::newRow("negative minimum is no threshold")
            << vacancy(u"x"_s, {}, 1) << profile(QString(), {}, -5) << 0
            << QStringList{noRole, noSkills, noThreshold};

        // 45 + 40 + 15 = 100, the full score of the three parts.
        QTest::newRow("everything matched is 100")
            << vacancy(u"Аналитик данных"_s, u"sql"_s, std::nullopt, 300000)
            << profile(u"Аналитик данных"_s, u"SQL"_s, 200000) << 100
            << QStringList{u"совпадение по должности: 2 из 2"_s, u"навыки: sql"_s,
                           u"зарплата соответствует"_s};
    }
    void evaluate() {
        // The fetched variables hide the helper functions of the same names inside this slot.
        QFETCH(CareerVacancy, vacancy);
        QFETCH(CareerProfile, profile);
        QFETCH(int, score);
        QFETCH(QStringList, reasons);
        const CareerMatch match = CareerMatch::evaluate(vacancy, profile);
        // A failed comparison ends the slot, so a row that is wrong in several ways reports its
        // reasons first, which tell more than the number.
        QCOMPARE(match.reasons, reasons);
        QCOMPARE(match.score, score);
        QCOMPARE(match.vacancy, vacancy);
    }

    void stopFactors_data() {
        QTest::addColumn<QString>("stopFactors");
        QTest::addColumn<bool>("excluded");

        QTest::newRow("no stop factors") << QString() << false;
        QTest::newRow("only separators") << u" ,;\n"_s << false;
        QTest::newRow("one letter found anywhere") << u"z"_s << true;
        QTest::newRow("one letter not in the text") << u"щ"_s << false;
        QTest::newRow("term in the title, any case") << u"ГОСТ"_s << true;
        QTest::newRow("term in the employer") << u"ромашка"_s << true;
        QTest::newRow("second term found") << u"казино; смены"_s << true;
        QTest::newRow("area is not searched") << u"москва"_s << false;
    }
    void stopFactors() {
        QFETCH(QString, stopFactors);
        QFETCH(bool, excluded);
        // The rows are written against this text: "z" is found in "zoom", "смены" in the
        // requirement and "ромашка" in the employer, while "москва" stands only in the area.
        CareerVacancy v = vacancy(u"Инженер по ГОСТ"_s, u"ночные смены, zoom"_s);
        v.employer = u"ООО Ромашка"_s;
        v.area = u"Москва"_s;
        CareerProfile p;
        p.stopFactors = stopFactors;
        // The terms go through excludedTerms(), which lower-cases and splits them, so the rows
        // cover that step and the search together.
        QCOMPARE(isExcludedByStopFactors(v, p.excludedTerms()), excluded);
    }

    void sortsHighestScoreFirst() {
        QList<CareerMatch> matches;
        // The scores all differ, so there is just one correct order to compare with.
        for (int score : {15, 72, 0, 100, 40}) {
            CareerMatch match;
            match.score = score;
            matches.append(match);
        }
        sortByScore(matches);
        QList<int> scores;
        for (const CareerMatch& match : matches)
            scores.append(match.score);
        QCOMPARE(scores, (QList<int>{100, 72, 40, 15, 0}));
    }
};

// The guiless main runs on QCoreApplication and needs no display. The moc file is included because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestCareerMatch)
#include "tst_career_match.moc"
