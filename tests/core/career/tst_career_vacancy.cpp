/*
 * Checks how a CareerVacancy is read from JSON, written back to JSON and turned into search text.
 * Table rows hold JSON or a filled-in vacancy beside the expected result, and read() does the
 * parsing for the tests that start from JSON text. The helpers flatten optional bounds and whole
 * vacancies to strings, so a mismatch prints as readable text. The round-trip test chains both
 * conversions, and its results rest on the reading and writing rules that the earlier tables pin
 * down one by one.
 */
#include "career/career_vacancy.h"
#include "career/career_vacancy_json.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

// Lets addColumn and QFETCH carry whole vacancies through Qt's metatype system. The macro
// specialises a Qt template, so it has to stay at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(CareerVacancy)

namespace {

// toStdString() yields UTF-8, the encoding the JSON parser expects, so Cyrillic rows survive.
// Malformed JSON throws here instead of producing a vacancy.
CareerVacancy read(const QString& json) {
    return careerVacancyFromJson(Json::parse(json.toStdString()));
}

// A missing bound becomes "none", which keeps it distinct from a real bound of 0.
QString bound(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : u"none"_s;
}

// Every field on its own line, so that a failing row shows what differs.
QString describe(const CareerVacancy& v) {
    return QStringList{u"id=" + v.id,
                       u"title=" + v.title,
                       u"employer=" + v.employer,
                       u"url=" + v.alternateUrl,
                       u"label=[" + v.salaryLabel + u']',
                       u"area=" + v.area,
                       u"requirement=" + v.requirement,
                       u"responsibility=" + v.responsibility,
                       u"from=" + bound(v.salaryFrom),
                       u"to=" + bound(v.salaryTo)}
        .join(u'\n');
}

// The fields a row does not name, as a vacancy without them reads.
CareerVacancy blank() {
    // Title and label are the fallbacks the reader supplies, so a changed default there must be
    // changed here too. Both salary bounds stay unset.
    CareerVacancy v;
    v.title = u"Вакансия"_s;
    v.salaryLabel = u"Зарплата не указана"_s;
    return v;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to fill its table, so the two names must stay paired.
class TestCareerVacancy : public QObject {
    Q_OBJECT
private slots:
    // The salary column holds bare object members without outer braces; salaryShapes() wraps them.
    // Bounds are text columns so that "none" can be expected.
    void salaryShapes_data() {
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");

        QTest::newRow("lower bound only")
            << uR"("salary": {"from": 100000, "to": null, "currency": "RUR"})"_s
            << u"от 100000 RUR"_s << u"100000"_s << u"none"_s;
        QTest::newRow("upper bound only, no from key")
            << uR"("salary": {"to": 90000, "currency": "USD"})"_s << u"до 90000 USD"_s << u"none"_s
            << u"90000"_s;
        QTest::newRow("both bounds joined by an en dash")
            << uR"("salary": {"from": 100000, "to": 150000, "currency": "RUR"})"_s
            << u"100000–150000 RUR"_s << u"100000"_s << u"150000"_s;
        // The label copies the source value while the bound is a rounded integer: 150000.4 shows
        // as is but gives 150000. An empty currency still leaves the separating space at the end.
        QTest::newRow("text and fraction keep their form in the label")
            << uR"("salary": {"from": "120000", "to": 150000.4, "currency": ""})"_s
            << u"120000–150000.4 "_s << u"120000"_s << u"150000"_s;
        // Bounds are neither reordered nor rejected when "to" is below "from" or negative; -2.5
        // becomes -3, not -2.
        QTest::newRow("half rounds away from zero")
            << uR"("salary": {"from": 100000.5, "to": -2.5, "currency": "RUR"})"_s
            << u"100000.5–-2.5 RUR"_s << u"100001"_s << u"-3"_s;
        QTest::newRow("missing currency")
            << uR"("salary": {"from": 5000})"_s << u"от 5000 "_s << u"5000"_s << u"none"_s;
        // Once salary is an object, salary_label is not consulted, even if both bounds are null.
        // The next row shows the contrast: a null salary does fall back to salary_label.
        QTest::newRow("both null ignores salary_label")
            << uR"("salary": {"from": null, "to": null, "currency": "RUR"}, "salary_label": "по договорённости")"_s
            << u"Зарплата не указана"_s << u"none"_s << u"none"_s;
        QTest::newRow("null salary uses salary_label")
            << uR"("salary": null, "salary_label": "от 200 000 ₽")"_s << u"от 200 000 ₽"_s
            << u"none"_s << u"none"_s;
        QTest::newRow("no salary and an empty salary_label")
            << uR"("salary_label": "")"_s << u"Зарплата не указана"_s << u"none"_s << u"none"_s;
        QTest::newRow("salary that is not an object")
            << uR"("salary": "150000", "salary_label": "150 000")"_s << u"150 000"_s << u"none"_s
            << u"none"_s;
        QTest::newRow("numeric salary_label read as text")
            << uR"("salary": [1, 2], "salary_label": 90000)"_s << u"90000"_s << u"none"_s
            << u"none"_s;
        // Text must parse as an integer to give a bound, so "150000.0" gives none although the
        // JSON number 150000.4 gives one. The label still shows both texts.
        QTest::newRow("text that is no integer gives no bound")
            << uR"("salary": {"from": "сто тысяч", "to": "150000.0", "currency": "RUR"})"_s
            << u"сто тысяч–150000.0 RUR"_s << u"none"_s << u"none"_s;
        // Spaces around the digits are ignored for the bound but kept in the label, hence two
        // spaces before RUR: one from " 7 " and one separator.
        QTest::newRow("signed text bound")
            << uR"("salary": {"from": "-5", "to": " 7 ", "currency": "RUR"})"_s << u"-5– 7  RUR"_s
            << u"-5"_s << u"7"_s;
        // 18446744073709551615 fits an unsigned 64-bit integer but exceeds the qint64 maximum of
        // 9223372036854775807, so it must give no bound rather than wrap to -1.
        QTest::newRow("numbers beyond 64 bits give no bound")
            << uR"("salary": {"from": 1e30, "to": 18446744073709551615, "currency": "RUR"})"_s
            << u"1e+30–18446744073709551615 RUR"_s << u"none"_s << u"none"_s;
        QTest::newRow("text beyond 64 bits gives no bound")
            << uR"("salary": {"from": "99999999999999999999", "currency": "RUR"})"_s
            << u"от 99999999999999999999 RUR"_s << u"none"_s << u"none"_s;
        QTest::newRow("boolean bound keeps its text in the label")
            << uR"("salary": {"from": true, "currency": "RUR"})"_s << u"от true RUR"_s << u"none"_s
            << u"none"_s;
    }
    void salaryShapes() {
        QFETCH(QString, salary);
        QFETCH(QString, label);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The comma after id means a row's fragment must hold at least one member, or the JSON
        // will not parse.
        const CareerVacancy vacancy = read(u"{\"id\": \"1\", " + salary + u'}');
        QCOMPARE(vacancy.salaryLabel, label);
        QCOMPARE(bound(vacancy.salaryFrom), from);
        QCOMPARE(bound(vacancy.salaryTo), to);
    }

    void otherFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<CareerVacancy>("expected");

        CareerVacancy full = blank();
        full.id = u"93412"_s;
        full.title = u"Project Manager, IT"_s;
        full.employer = u"Acme"_s;
        full.alternateUrl = u"https://career.habr.com/vacancies/93412"_s;
        full.area = u"Москва"_s;
        full.requirement = u"Опыт работы с Jira"_s;
        full.responsibility = u"Ведение проектов по Agile"_s;
        // Tags are removed with their attributes and the text between them stays. The extra
        // employer url and area id have no effect on the result.
        QTest::newRow("service form with highlight tags")
            << u"{\"id\": \"93412\", \"name\": \"Project Manager, IT\","
               u" \"employer\": {\"name\": \"Acme\", \"url\": \"x\"},"
               u" \"alternate_url\": \"https://career.habr.com/vacancies/93412\","
               u" \"area\": {\"id\": \"1\", \"name\": \"Москва\"},"
               u" \"snippet\": {\"requirement\": \"Опыт работы с "
               u"<highlighttext>Jira</highlighttext>\","
               u" \"responsibility\": \"Ведение проектов по <b class='x'>Agile</b>\"}}"_s
            << full;

        CareerVacancy untitled = blank();
        QTest::newRow("no name, no objects") << uR"({})"_s << untitled;
        // A value of the wrong kind counts as absent: the string "Acme" is not taken as the
        // employer's name, and a null name gives the default title.
        QTest::newRow("null name and wrong kinds")
            << uR"({"name": null, "employer": "Acme", "area": ["Москва"], "snippet": "Jira", "alternate_url": null})"_s
            << untitled;

        CareerVacancy textForms = blank();
        textForms.id = u"42"_s;
        textForms.title = u"1.5"_s;
        textForms.employer = u"7"_s;
        textForms.area = u"{\"x\":1}"_s;
        QTest::newRow("numbers and objects read as text")
            << uR"({"id": 42, "name": 1.5, "employer": {"name": 7}, "area": {"name": {"x": 1}}})"_s
            << textForms;

        // The default title replaces only a missing or null name. An empty salary_label behaves
        // differently and does fall back to its default, as the salary table shows.
        CareerVacancy empties = blank();
        empties.title = QString();
        QTest::newRow("empty name stays empty")
            << uR"({"name": "", "employer": {"name": null}, "snippet": {"requirement": null}})"_s
            << empties;

        // Entities are not decoded, and "<" with no later ">" is not a tag, so "a < b" survives
        // whole.
        CareerVacancy entities = blank();
        entities.requirement = u"Jira &amp; Confluence, a < b"_s;
        entities.responsibility = u"Ведение"_s;
        QTest::newRow("entities and a lone angle bracket stay")
            << uR"({"snippet": {"requirement": "<highlighttext>Jira</highlighttext> &amp; Confluence, a < b", "responsibility": "<p>Ведение</p><br/>"}})"_s
            << entities;
    }
    void otherFields() {
        QFETCH(QString, json);
        QFETCH(CareerVacancy, expected);
        QCOMPARE(describe(read(json)), describe(expected));
    }

    // The expected strings fix key order as well as content, and that order is not alphabetical,
    // so the written JSON has to keep insertion order.
    void writtenForm_data() {
        QTest::addColumn<CareerVacancy>("vacancy");
        QTest::addColumn<QString>("written");

        CareerVacancy bounded = blank();
        bounded.id = u"7"_s;
        bounded.title = u"Аналитик"_s;
        bounded.employer = u"Acme"_s;
        bounded.alternateUrl = u"https://example.org/7"_s;
        bounded.area = u"Казань"_s;
        bounded.requirement = u"SQL"_s;
        bounded.responsibility = u"Отчёты"_s;
        bounded.salaryLabel = u"до 3000 USD"_s;
        // With one bound set, the other is written as null. The currency is written as RUR
        // whatever the label says, here "USD".
        bounded.salaryTo = 3000;
        QTest::newRow("one bound")
            << bounded
            << uR"({"id":"7","name":"Аналитик","employer":{"name":"Acme"},)"
               uR"("alternate_url":"https://example.org/7","area":{"name":"Казань"},)"
               uR"("snippet":{"requirement":"SQL","responsibility":"Отчёты"},)"
               uR"("salary_label":"до 3000 USD","salary":{"from":null,"to":3000,"currency":"RUR"}})"_s;

        // With neither bound set the salary key is left out altogether, which lets a later read
        // take salary_label instead of the default text.
        CareerVacancy unbounded = blank();
        unbounded.salaryLabel = u"по договорённости"_s;
        QTest::newRow("no bounds: no salary object")
            << unbounded
            << uR"({"id":"","name":"Вакансия","employer":{"name":""},"alternate_url":"",)"
               uR"("area":{"name":""},"snippet":{"requirement":"","responsibility":""},)"
               uR"("salary_label":"по договорённости"})"_s;
    }
    void writtenForm() {
        QFETCH(CareerVacancy, vacancy);
        QFETCH(QString, written);
        QCOMPARE(QString::fromStdString(careerVacancyToJson(vacancy).dump()), written);
    }

    // What a vacancy becomes once stored and read back.
    void readsBackFromItsWrittenForm_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");

        // If any bound was stored, the second read rebuilds the label from the salary object and
        // ignores the stored salary_label: "2000–3000 USD" comes back as "2000–3000 RUR".
        QTest::newRow("another currency becomes RUR")
            << uR"({"salary": {"from": 2000, "to": 3000, "currency": "USD"}})"_s
            << u"2000–3000 RUR"_s;
        QTest::newRow("fraction is stored rounded")
            << uR"({"salary": {"from": "120000", "to": 150000.4, "currency": ""}})"_s
            << u"120000–150000 RUR"_s;
        QTest::newRow("label without bounds is kept")
            << uR"({"salary": null, "salary_label": "по договорённости"})"_s
            << u"по договорённости"_s;
        // "много" gives no bound, so no salary object is written and the first label returns
        // unchanged, EUR included.
        QTest::newRow("unparseable bounds keep the label as read")
            << uR"({"salary": {"from": "много", "currency": "EUR"}})"_s << u"от много EUR"_s;
    }
    void readsBackFromItsWrittenForm() {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const CareerVacancy first = read(json);
        const CareerVacancy again = careerVacancyFromJson(careerVacancyToJson(first));
        // The label is checked against the row because it may differ from the first reading;
        // bounds, title and requirement must come back equal.
        QCOMPARE(again.salaryLabel, label);
        QCOMPARE(bound(again.salaryFrom), bound(first.salaryFrom));
        QCOMPARE(bound(again.salaryTo), bound(first.salaryTo));
        QCOMPARE(again.title, first.title);
        QCOMPARE(again.requirement, first.requirement);
    }

    // Area and salary label are filled in so that either one leaking into the text would fail the
    // comparison. The rest is lower-cased, Cyrillic too, and joined by single spaces in the order
    // title, employer, requirement, responsibility.
    void searchableTextLeavesOutAreaAndSalary() {
        CareerVacancy vacancy = blank();
        vacancy.title = u"Project Manager, IT"_s;
        vacancy.employer = u"ООО «Ёлка»"_s;
        vacancy.requirement = u"Опыт с JIRA"_s;
        vacancy.responsibility = u"Ведение проектов"_s;
        vacancy.area = u"Москва"_s;
        vacancy.salaryLabel = u"от 100000 RUR"_s;
        QCOMPARE(vacancy.searchableText(),
                 u"project manager, it ооо «ёлка» опыт с jira ведение проектов"_s);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCareerVacancy)
#include "tst_career_vacancy.moc"
