/*
 * Checks how a career profile is read from and written to JSON, and what is derived from its
 * fields. Reading is lenient: a salary that cannot be used becomes 0 and texts are trimmed, while
 * writing uses a fixed key order and trims again. The other slots cover the test for an empty
 * profile, the list of stop terms and the text built for an application. Each slot works on
 * profiles in memory, so they need no settings file and no order among themselves.
 */
#include "career/career_profile.h"
#include "career/career_profile_json.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

// Needed for the isEmpty table, which passes whole profiles as a column.
Q_DECLARE_METATYPE(CareerProfile)

class TestCareerProfile : public QObject {
    Q_OBJECT
private slots:
    void minimumSalary_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("minimumSalary");

        // Values are raw JSON fragments, so the quotes inside a row decide whether the reader
        // meets a number or a text.
        QTest::newRow("number") << u"150000"_s << qint64(150000);
        QTest::newRow("the same digits as text") << u"\"150000\""_s << qint64(150000);
        QTest::newRow("text with a space between digits") << u"\"150 000\""_s << qint64(0);
        QTest::newRow("fraction") << u"150000.5"_s << qint64(0);
        // The JSON parser keeps 150000.0 as a floating-point number, and only integers are
        // accepted, so it reads as 0 despite its whole value.
        QTest::newRow("whole number written as a fraction") << u"150000.0"_s << qint64(0);
        QTest::newRow("null") << u"null"_s << qint64(0);
        // A negative number is passed through as it is and not replaced with 0. Scoring treats it
        // as no threshold.
        QTest::newRow("negative") << u"-1"_s << qint64(-1);
        QTest::newRow("text with letters") << u"\"150k\""_s << qint64(0);
        // This is one more than the largest qint64. It becomes 0 and neither wraps to a negative
        // number nor stops at the maximum.
        QTest::newRow("beyond 64 bits") << u"\"9223372036854775808\""_s << qint64(0);
        QTest::newRow("largest") << u"9223372036854775807"_s << qint64(9223372036854775807LL);
        QTest::newRow("boolean") << u"true"_s << qint64(0);
    }
    void minimumSalary() {
        QFETCH(QString, value);
        QFETCH(qint64, minimumSalary);
        const Json object =
            Json::parse(QString(u"{\"minimum_salary\": " + value + u'}').toStdString());
        QCOMPARE(careerProfileFromJson(object).minimumSalary, minimumSalary);
    }

    // The stored object has its keys in another order, a number where a text is expected, a key
    // that is not known and no achievements, so one input covers all four cases.
    void readsTrimmedTextsAndWritesThemInOrder() {
        const Json stored = Json::parse(
            uR"({"stop_factors": " казино\n", "minimum_salary": "200000", "skills": "  Agile, Jira ", "experience": 5, "target_role": "\tPM ", "unknown": "x"})"_s
                .toStdString());
        const CareerProfile profile = careerProfileFromJson(stored);
        QCOMPARE(profile.targetRole, u"PM"_s);
        // A number in a text field is read as its digits and not dropped.
        QCOMPARE(profile.experience, u"5"_s);
        QCOMPARE(profile.skills, u"Agile, Jira"_s);
        QCOMPARE(profile.achievements, QString());
        QCOMPARE(profile.minimumSalary, 200000);
        QCOMPARE(profile.stopFactors, u"казино"_s);

        // Reading has already trimmed the other fields, so a padded value is set here to show that
        // writing trims on its own.
        CareerProfile untrimmed = profile;
        untrimmed.achievements = u"  +30% выручки  "_s;
        // The whole dump is compared as text. That fixes the key order, which ordered_json keeps
        // as inserted, and shows that the unknown key is not carried over.
        QCOMPARE(
            QString::fromStdString(careerProfileToJson(untrimmed).dump()),
            uR"({"target_role":"PM","experience":"5","skills":"Agile, Jira",)"
            uR"("achievements":"+30% выручки","minimum_salary":200000,"stop_factors":"казино"})"_s);
    }

    void isEmpty_data() {
        QTest::addColumn<CareerProfile>("profile");
        QTest::addColumn<bool>("empty");

        // One filled field is enough to make a profile non-empty, including those that are not
        // part of the application text, such as the salary and the stop factors.
        QTest::newRow("empty") << CareerProfile() << true;
        CareerProfile salaryOnly;
        salaryOnly.minimumSalary = 1;
        QTest::newRow("salary only") << salaryOnly << false;
        CareerProfile stopOnly;
        stopOnly.stopFactors = u"x"_s;
        QTest::newRow("stop factors only") << stopOnly << false;
        CareerProfile achievementsOnly;
        achievementsOnly.achievements = u"x"_s;
        QTest::newRow("achievements only") << achievementsOnly << false;
    }
    void isEmpty() {
        QFETCH(CareerProfile, profile);
        QFETCH(bool, empty);
        QCOMPARE(profile.isEmpty(), empty);
    }

    void excludedTerms_data() {
        QTest::addColumn<QString>("stopFactors");
        QTest::addColumn<QStringList>("terms");

        QTest::newRow("none") << QString() << QStringList();
        // Commas, semicolons and line feeds separate, but a space inside a term does not. The run
        // ",,;" at the end would yield empty terms if empty pieces were not dropped.
        QTest::newRow("every separator, trimmed and lower-cased")
            << u"Казино, ГОСТ;\n  Ночные смены \n,,;"_s
            << QStringList{u"казино"_s, u"гост"_s, u"ночные смены"_s};
        // Unlike the skills used for scoring, stop terms are neither deduplicated nor held to a
        // minimum length.
        QTest::newRow("duplicates and one letter stay")
            << u"x;Офис,x"_s << QStringList{u"x"_s, u"офис"_s, u"x"_s};
        // Only the line feed splits. The carriage return stays at the end of "офис" until trimming
        // removes it; otherwise the term would not be found in ordinary text.
        QTest::newRow("carriage return before a line feed is trimmed")
            << u"офис\r\nудалёнка"_s << QStringList{u"офис"_s, u"удалёнка"_s};
    }
    void excludedTerms() {
        QFETCH(QString, stopFactors);
        QFETCH(QStringList, terms);
        CareerProfile profile;
        profile.stopFactors = stopFactors;
        QCOMPARE(profile.excludedTerms(), terms);
    }

    void applicationContext_data() {
        QTest::addColumn<QString>("experience");
        QTest::addColumn<QString>("skills");
        QTest::addColumn<QString>("achievements");
        QTest::addColumn<QString>("context");

        QTest::newRow("empty profile") << QString() << QString() << QString() << QString();
        QTest::newRow("all three")
            << u"Acme, PM"_s << u"Jira"_s << u"+20%"_s
            << u"Опыт:\nAcme, PM\n\nКлючевые навыки:\nJira\n\nИзмеримые достижения:\n+20%"_s;
        // An empty field takes its heading and its blank line with it, so the two remaining
        // sections are still one blank line apart.
        QTest::newRow("gap in the middle") << u"Acme"_s << QString() << u"+20%"_s
                                           << u"Опыт:\nAcme\n\nИзмеримые достижения:\n+20%"_s;
        QTest::newRow("skills only")
            << QString() << u"Jira"_s << QString() << u"Ключевые навыки:\nJira"_s;
    }
    void applicationContext() {
        QFETCH(QString, experience);
        QFETCH(QString, skills);
        QFETCH(QString, achievements);
        QFETCH(QString, context);
        CareerProfile profile;
        // The role and the salary are set in every row, even the one that expects an empty
        // context, to show that neither reaches the text.
        profile.targetRole = u"PM"_s;
        profile.minimumSalary = 100;
        profile.experience = experience;
        profile.skills = skills;
        profile.achievements = achievements;
        QCOMPARE(profile.applicationContext(), context);
    }
};

QTEST_GUILESS_MAIN(TestCareerProfile)
#include "tst_career_profile.moc"
