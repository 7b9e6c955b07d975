/*
 * Checks the three career stores against a real settings file in a temporary folder: the profile,
 * the daily selection with its seen ids, and the vacancy pipeline. CareerData builds a new store
 * for each call, so what a load returns has to come through the settings and not from an earlier
 * store object. Tests plant records as raw text, run the store and compare either the value read
 * or the file on disk. A recurring rule is that an unreadable record loads as nothing or as a
 * fallback, and that a profile or pipeline save keeps its text under another key.
 */
#include "career/career_profile_store.h"
#include "career/career_records.h"
#include "career/career_settings_keys.h"
#include "career/daily_vacancy_store.h"
#include "career/tracked_vacancy_json.h"
#include "career/vacancy_pipeline_store.h"
#include "net/request_errors.h"
#include "platform/settings_store.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// A data folder whose settings file the three stores use.
class CareerData {
public:
    // The path is captured by value, so an opener stays valid on its own. A store decides when to
    // call it, which is why a failure to open shows up in the store's task.
    CareerSettingsOpener opener() const {
        return [path = data.settingsFilePath()] { return SettingsStore::open(path); };
    }
    // The store returned here is a temporary. In waitForTask(career.profiles().load()) it lives
    // until the full expression ends, so it outlasts the task being waited for.
    CareerProfileStore profiles() const { return CareerProfileStore(opener()); }
    DailyVacancyStore daily() const { return DailyVacancyStore(opener()); }
    VacancyPipelineStore pipelines() const { return VacancyPipelineStore(opener()); }

    // Writes the settings file with `keys` as its text values.
    void writeTexts(const QList<std::pair<QString, QString>>& keys) const {
        // Each value is a JSON string, and a career record is JSON text inside that string. A test
        // can therefore plant broken JSON in a record while the settings file itself still parses.
        QJsonObject file;
        for (const auto& [key, value] : keys)
            file.insert(key, value);
        data.writeSettingsFile(QJsonDocument(file).toJson());
    }

    // The settings file as it is on disk.
    QJsonObject onDisk() const {
        // Reads the file directly, past the settings store, so a test sees what was really
        // written. A file that cannot be opened or parsed gives an empty object.
        QFile file(data.settingsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The keys of the file that keep a damaged copy of `key`.
    QStringList keptCopiesOf(const QString& key) const {
        // The original key has no such suffix and is never counted, so an empty list means that
        // nothing was set aside.
        QStringList kept;
        for (const QString& name : onDisk().keys()) {
            if (name.startsWith(key + u".damaged-"))
                kept.append(name);
        }
        return kept;
    }

    // Public so that tests can plant whole files and ask for paths.
    TempDataDir data;
};

// With no bounds set, this vacancy comes back from a store unchanged, label included, so tests can
// compare it as a whole after a round trip.
CareerVacancy vacancy(const QString& id, const QString& title = u"Аналитик"_s) {
    CareerVacancy v;
    v.id = id;
    v.title = title;
    v.employer = u"Acme"_s;
    v.salaryLabel = u"Зарплата не указана"_s;
    return v;
}

// Holds only the id, the title and the employer, which is enough for a vacancy to be read. The id
// is inserted without escaping, so it must not contain quotes or backslashes.
QString vacancyJson(const QString& id) {
    return u"{\"id\":\""_s + id + u"\",\"name\":\"Аналитик\",\"employer\":{\"name\":\"Acme\"}}"_s;
}

// Numbering starts at 0: numberedIds(u"new"_s, 2) gives new0 and new1.
QStringList numberedIds(const QString& prefix, int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(prefix + QString::number(i));
    return ids;
}

// Unlike writeTexts this returns the bytes, so a table row can carry a complete settings file.
QByteArray settingsFile(const QJsonObject& keys) {
    return QJsonDocument(keys).toJson();
}

QString describe(const std::optional<qint64>& bound) {
    return bound ? QString::number(*bound) : u"none"_s;
}

// Joins the six fields with bars, so an empty profile reads "||||0|": four empty texts, the salary
// 0 and empty stop factors.
QString describe(const CareerProfile& p) {
    return QStringList{
        p.targetRole, p.experience, p.skills, p.achievements, QString::number(p.minimumSalary),
        p.stopFactors}
        .join(u'|');
}

// Prints the key and the id inside the vacancy separately, as the two may differ: key "b" with
// vacancy "v" gives "b:v:interview:...". Entries follow the order of the pipeline, so comparing
// the text also checks the order.
QString describe(const VacancyPipeline& pipeline) {
    QStringList entries;
    for (const auto& [id, tracked] : pipeline.entries()) {
        entries.append(id + u':' + tracked.vacancy.id + u':' + vacancyStageName(tracked.stage) +
                       u':' + (tracked.followUpAt ? followUpText(*tracked.followUpAt) : u"none"_s));
    }
    return entries.join(u' ');
}

} // namespace

class TestCareerStores : public QObject {
    Q_OBJECT
private slots:
    void profileLoad_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("profile");

        QTest::newRow("nothing stored") << QByteArray("{}") << u"||||0|"_s;
        // The two sources are not merged. The record has no experience, and the older text is not
        // used to fill it in.
        QTest::newRow("stored profile wins over the older key")
            << settingsFile({{careerProfileKey, uR"({"target_role":"PM","minimum_salary":5})"_s},
                             {careerProfileExperienceKey, u"старое"_s}})
            << u"PM||||5|"_s;
        // The list is valid JSON but not an object, so it is treated like a broken record. The
        // older text goes into experience, trimmed.
        QTest::newRow("JSON list falls back to the older key")
            << settingsFile({{careerProfileKey, u"[1,2]"_s},
                             {careerProfileExperienceKey, u"  Acme, PM \n"_s}})
            << u"|Acme, PM|||0|"_s;
        QTest::newRow("broken JSON falls back to the older key")
            << settingsFile({{careerProfileKey, uR"({"target_role":)"_s},
                             {careerProfileExperienceKey, u"Acme"_s}})
            << u"|Acme|||0|"_s;
        // Written as raw bytes because the record must be a JSON number here, while writeTexts can
        // only store strings.
        QTest::newRow("record of another type falls back")
            << QByteArray(R"({"career_profile_v2": 7, "career_profile_experience": "Acme"})")
            << u"|Acme|||0|"_s;
        // The text "null" parses, yet it is no profile. With nothing to fall back on, the result
        // is an empty profile and not an error.
        QTest::newRow("broken record and no older key")
            << settingsFile({{careerProfileKey, u"null"_s}}) << u"||||0|"_s;
    }
    void profileLoad() {
        QFETCH(QByteArray, file);
        QFETCH(QString, profile);
        CareerData career;
        career.data.writeSettingsFile(file);
        QCOMPARE(describe(waitForTask(career.profiles().load())), profile);
    }

    // Saving writes the record, drops the older key, and keeps a record
    // that could not be read instead of overwriting it.
    void profileSave_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("keptAside");

        // Expected whenever the record gives nothing: the experience "Acme" was loaded from the
        // older key and is now part of the new record.
        const QString fromOlderKey =
            uR"({"target_role":"Аналитик","experience":"Acme","skills":"","achievements":"",)"
            uR"("minimum_salary":150000,"stop_factors":""})"_s;
        QTest::newRow("nothing stored") << QString() << fromOlderKey << false;
        // The readable record wins over the older key, so experience stays empty while the skills
        // survive the load and the save.
        QTest::newRow("readable record")
            << uR"({"skills":"Jira"})"_s
            << uR"({"target_role":"Аналитик","experience":"","skills":"Jira","achievements":"",)"
               uR"("minimum_salary":150000,"stop_factors":""})"_s
            << false;
        QTest::newRow("broken record") << uR"({"skills":"Jira", )"_s << fromOlderKey << true;
        QTest::newRow("JSON list") << uR"(["Jira"])"_s << fromOlderKey << true;
    }
    void profileSave() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        QFETCH(bool, keptAside);
        CareerData career;
        QList<std::pair<QString, QString>> keys{{careerProfileExperienceKey, u"Acme"_s}};
        // An empty column means that the key is absent, which is a different case from a key
        // holding an empty text.
        if (!stored.isEmpty())
            keys.append({careerProfileKey, stored});
        career.writeTexts(keys);

        // The profile is loaded before it is saved, as the older text reaches the new record only
        // through the loaded profile.
        CareerProfile profile = waitForTask(career.profiles().load());
        // The spaces around the role show that saving trims: the expected records hold it without
        // them.
        profile.targetRole = u" Аналитик "_s;
        profile.minimumSalary = 150000;
        waitForTask(career.profiles().save(profile));

        const QJsonObject disk = career.onDisk();
        QCOMPARE(disk.value(careerProfileKey).toString(), written);
        QVERIFY(!disk.contains(careerProfileExperienceKey));
        // The copy must hold the stored text unchanged, so that what could not be read can still
        // be recovered.
        const QStringList kept = career.keptCopiesOf(careerProfileKey);
        QCOMPARE(kept.size(), keptAside ? 1 : 0);
        if (keptAside)
            QCOMPARE(disk.value(kept.first()).toString(), stored);
        // Loads through a new store to show that the record just written is readable and now takes
        // the place of the fallback.
        QCOMPARE(waitForTask(career.profiles().load()).targetRole, u"Аналитик"_s);
    }

    void dailyLoad_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("ids"); // none when the list holds "none"

        QTest::newRow("today's record")
            << uR"({"date":"2026-03-07","vacancies":[)"_s + vacancyJson(u"a"_s) + u',' +
                   vacancyJson(u"b"_s) + u"]}"
            << QStringList{u"a"_s, u"b"_s};
        // An empty selection for the day is still a selection and must not look like a missing
        // one. That is why absence has its own marker, the list holding "none".
        QTest::newRow("empty selection")
            << uR"({"date":"2026-03-07","vacancies":[]})"_s << QStringList();
        // Bad elements cost only themselves, while a "vacancies" value that is not a list makes
        // the whole record unusable, as the rows below show.
        QTest::newRow("elements that are not objects are skipped")
            << uR"({"date":"2026-03-07","vacancies":[1, "x", null, )"_s + vacancyJson(u"c"_s) +
                   u"]}"
            << QStringList{u"c"_s};
        // The record is well formed and is refused only for its date: a selection counts just for
        // the day it was made for.
        QTest::newRow("yesterday")
            << uR"({"date":"2026-03-06","vacancies":[)"_s + vacancyJson(u"a"_s) + u"]}"
            << QStringList{u"none"_s};
        QTest::newRow("vacancies is an object")
            << uR"({"date":"2026-03-07","vacancies":{"a":{}}})"_s << QStringList{u"none"_s};
        QTest::newRow("no vacancies") << uR"({"date":"2026-03-07"})"_s << QStringList{u"none"_s};
        QTest::newRow("not JSON") << u"{\"date\":\"2026-03-07\","_s << QStringList{u"none"_s};
        QTest::newRow("JSON list") << u"[]"_s << QStringList{u"none"_s};
        QTest::newRow("nothing stored") << QString() << QStringList{u"none"_s};
    }
    void dailyLoad() {
        QFETCH(QString, record);
        QFETCH(QStringList, ids);
        CareerData career;
        if (!record.isEmpty())
            career.writeTexts({{careerDailyVacanciesKey, record}});
        // The day is passed in and not taken from the clock, so the rows give the same result on
        // any date.
        const std::optional<DailyVacancyDigest> digest =
            waitForTask(career.daily().load(u"2026-03-07"_s));
        if (ids == QStringList{u"none"_s}) {
            QVERIFY(!digest);
            return;
        }
        QVERIFY(digest);
        QCOMPARE(digest->date, u"2026-03-07"_s);
        QStringList read;
        for (const CareerVacancy& v : digest->vacancies)
            read.append(v.id);
        QCOMPARE(read, ids);
    }

    void dailyRoundTripRewritesTheCurrency() {
        CareerData career;
        // The label names one currency and both bounds are set. After the round trip the label is
        // built from the bounds with RUR, so only the currency word changes.
        CareerVacancy dollars = vacancy(u"usd"_s);
        dollars.salaryLabel = u"2000–3000 USD"_s;
        dollars.salaryFrom = 2000;
        dollars.salaryTo = 3000;
        const DailyVacancyDigest digest{u"2026-03-07"_s, {dollars, vacancy(u"plain"_s)}};
        waitForTask(career.daily().save(digest));
        const std::optional<DailyVacancyDigest> read =
            waitForTask(career.daily().load(u"2026-03-07"_s));
        QVERIFY(read);
        QCOMPARE(read->vacancies.size(), 2);
        QCOMPARE(read->vacancies[0].salaryLabel, u"2000–3000 RUR"_s);
        QCOMPARE(describe(read->vacancies[0].salaryTo), u"3000"_s);
        // A vacancy without bounds has no salary to build a label from, so it keeps its own and
        // compares equal in full.
        QCOMPARE(read->vacancies[1], vacancy(u"plain"_s));
    }

    void seenIds_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("seen");

        QTest::newRow("first selection")
            << QStringList() << QStringList{u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s};
        // New ids go to the end in the order offered, each once. "a" is already known and does not
        // move, and the second "c" adds nothing.
        QTest::newRow("known ids keep their place")
            << QStringList{u"a"_s, u"b"_s} << QStringList{u"c"_s, u"a"_s, u"c"_s}
            << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("duplicates stored are read once")
            << QStringList{u"a"_s, u"b"_s, u"a"_s} << QStringList() << QStringList{u"a"_s, u"b"_s};
        // 498 stored ids leave room for two, so new0 and new1 are added and the other three are
        // left out.
        QTest::newRow("filled up to 500") << numberedIds(u"old"_s, 498) << numberedIds(u"new"_s, 5)
                                          << numberedIds(u"old"_s, 498) + numberedIds(u"new"_s, 2);
        // At the limit the oldest ids are not pushed out to make room; the new ones are simply not
        // recorded.
        QTest::newRow("500 stored no longer change")
            << numberedIds(u"old"_s, 500) << numberedIds(u"new"_s, 5) << numberedIds(u"old"_s, 500);
    }
    void seenIds() {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, seen);
        CareerData career;
        {
            // The inner block ends the life of this settings handle before the daily store opens
            // the same file.
            const auto settings = career.data.openSettings();
            waitForTask(settings->setTextList(careerSeenVacancyIdsKey, stored));
        }
        DailyVacancyDigest digest{u"2026-03-07"_s, {}};
        for (const QString& id : offered)
            digest.vacancies.append(vacancy(id));
        waitForTask(career.daily().save(digest));
        QCOMPARE(waitForTask(career.daily().seenIds()), seen);
        QStringList onDisk;
        // The file is read as well, because seenIds() removes duplicates while reading and could
        // hide what was really stored.
        for (const QJsonValue& id : career.onDisk().value(careerSeenVacancyIdsKey).toArray())
            onDisk.append(id.toString());
        // Only the leading ids are compared. In the row with a stored duplicate the file may still
        // hold the repeated id at its end, which reading drops.
        QCOMPARE(onDisk.mid(0, seen.size()), seen);
        // One save has to write both the seen ids and the selection of the day. The selection is
        // found even in the row that offers no vacancies.
        QVERIFY(waitForTask(career.daily().load(u"2026-03-07"_s)));
    }

    void seenIdsOfAnotherTypeReadAsNone() {
        CareerData career;
        // The key should hold a list of texts. A single text is not split at its comma but counts
        // as no ids.
        career.writeTexts({{careerSeenVacancyIdsKey, u"a,b"_s}});
        QCOMPARE(waitForTask(career.daily().seenIds()), QStringList());
    }

    void dayKey_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("padded month and day") << QDate(2026, 3, 7) << u"2026-03-07"_s;
        QTest::newRow("two-digit month and day") << QDate(2026, 12, 31) << u"2026-12-31"_s;
        // Month and day are padded to two digits, the year is not. Such keys sort by date as text
        // only while their years have the same number of digits.
        QTest::newRow("year is not padded") << QDate(987, 1, 2) << u"987-01-02"_s;
    }
    void dayKey() {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(careerDayKey(date), key);
    }

    void pipelineLoad_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("pipeline");

        const QString v = vacancyJson(u"v"_s);
        // "b" is stored before "a" and must stay first: the pipeline keeps the order of the record
        // and does not sort by id.
        QTest::newRow("stored order, stages and dates")
            << uR"({"b":{"vacancy":)"_s + v +
                   uR"(,"stage":"interview","follow_up_at":"2026-03-07T00:00:00.000"},)"
                   uR"("a":{"vacancy":)"_s +
                   v + uR"(,"stage":"rejected"}})"_s
            << u"b:v:interview:2026-03-07T00:00:00.000 a:v:rejected:none"_s;
        // A stage that is not known does not cost the entry; it falls back to favorite. The same
        // holds for null and for a missing stage.
        QTest::newRow("unknown or missing stage reads as favorite")
            << uR"({"a":{"vacancy":)"_s + v + uR"(,"stage":"offer"},"b":{"vacancy":)"_s + v +
                   uR"(,"stage":null}})"_s
            << u"a:v:favorite:none b:v:favorite:none"_s;
        // Only a text can be a follow-up. The number 20260307 looks like a date but reads as none,
        // and the vacancy and its stage are kept.
        QTest::newRow("unparseable follow-up reads as none")
            << uR"({"a":{"vacancy":)"_s + v +
                   uR"(,"stage":"applied","follow_up_at":"завтра"},)"
                   uR"("b":{"vacancy":)"_s +
                   v + uR"(,"follow_up_at":20260307}})"_s
            << u"a:v:applied:none b:v:favorite:none"_s;
        QTest::newRow("follow-up without milliseconds")
            << uR"({"a":{"vacancy":)"_s + v + uR"(,"follow_up_at":"2026-03-07T09:30:00"}})"_s
            << u"a:v:favorite:2026-03-07T09:30:00.000"_s;
        // An entry that is not an object at all is passed over, and its neighbours are still read.
        // The next row differs in that the entry is an object that lacks its vacancy.
        QTest::newRow("entries that are not objects are skipped")
            << uR"({"a":1,"b":{"vacancy":)"_s + v + uR"(},"c":"x"})"_s << u"b:v:favorite:none"_s;
        // Here "a" is well formed and is lost too. The result is the same as for an empty
        // pipeline, so a caller cannot tell the two apart from the value alone.
        QTest::newRow("one entry without a vacancy object empties the whole pipeline")
            << uR"({"a":{"vacancy":)"_s + v + uR"(},"b":{"vacancy":"v","stage":"applied"}})"_s
            << QString();
        QTest::newRow("entry without vacancy key")
            << uR"({"a":{"stage":"applied"}})"_s << QString();
        QTest::newRow("not JSON") << u"{\"a\":"_s << QString();
        QTest::newRow("JSON list") << u"[]"_s << QString();
        QTest::newRow("nothing stored") << QString() << QString();
    }
    void pipelineLoad() {
        QFETCH(QString, record);
        QFETCH(QString, pipeline);
        CareerData career;
        if (!record.isEmpty())
            career.writeTexts({{careerVacancyPipelineKey, record}});
        QCOMPARE(describe(waitForTask(career.pipelines().load())), pipeline);
    }

    void trackedVacancyWithoutVacancyFails() {
        const auto entry = nlohmann::ordered_json::parse(R"({"vacancy": [], "stage": "applied"})");
        // The exception is caught by hand because its message is checked too. QFAIL stands behind
        // the call and is reached only if nothing was thrown.
        try {
            trackedVacancyFromJson(entry);
            QFAIL("an entry without a vacancy object was read");
        } catch (const FormatError& error) {
            QCOMPARE(error.message(), u"Tracked vacancy is missing"_s);
        }
    }

    void followUpText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("instant"); // invalid: reads as none

        // Built without a time zone, so this is midnight in the zone of the machine. The rows
        // without a suffix are read in the same way, which keeps them independent of where the
        // test runs.
        const QDateTime midnight(QDate(2026, 3, 7), QTime(0, 0));
        QTest::newRow("stored form") << u"2026-03-07T00:00:00.000"_s << midnight;
        QTest::newRow("without milliseconds") << u"2026-03-07T00:00:00"_s << midnight;
        QTest::newRow("date only") << u"2026-03-07"_s << midnight;
        // Written in UTC here, although the parser returns local time: QDateTime compares
        // instants, so the two are equal in any zone. 12:30 at +03:00 is the same instant as 09:30
        // UTC.
        QTest::newRow("UTC suffix")
            << u"2026-03-07T09:30:00Z"_s << QDateTime(QDate(2026, 3, 7), QTime(9, 30), Qt::UTC);
        QTest::newRow("offset suffix") << u"2026-03-07T12:30:00+03:00"_s
                                       << QDateTime(QDate(2026, 3, 7), QTime(9, 30), Qt::UTC);
        QTest::newRow("words") << u"завтра"_s << QDateTime();
        // The text has the right form, but February has no day 30. It reads as none and does not
        // roll over into March.
        QTest::newRow("impossible day") << u"2026-02-30T00:00:00.000"_s << QDateTime();
        QTest::newRow("empty") << QString() << QDateTime();
    }
    void followUpText() {
        QFETCH(QString, text);
        QFETCH(QDateTime, instant);
        const std::optional<QDateTime> parsed = parseFollowUpText(text);
        // An invalid instant in the row stands for no result, so both must agree before the value
        // is looked at.
        QCOMPARE(parsed.has_value(), instant.isValid());
        if (!parsed)
            return;
        QCOMPARE(*parsed, instant);
        // Checked separately, since the comparison above also holds for an equal instant kept in
        // UTC.
        QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
        // Inside the class the plain name followUpText finds this slot, so the function under test
        // needs its namespace.
        QCOMPARE(parseFollowUpText(mirava::followUpText(*parsed)), parsed);
    }

    void pipelineSaveWritesEachEntryInOrder() {
        CareerData career;
        VacancyPipeline pipeline;
        CareerVacancy paid = vacancy(u"p"_s, u"Инженер"_s);
        // Only the lower bound is set, so the saved salary must have "to" as null. The second
        // vacancy has no bounds, and its "salary" object is left out altogether.
        paid.salaryFrom = 90000;
        paid.salaryLabel = u"от 90000 EUR"_s;
        pipeline.insert(u"p"_s, TrackedVacancy{paid, VacancyStage::applied,
                                               QDateTime(QDate(2026, 3, 7), QTime(0, 0))});
        // With no follow-up the key "follow_up_at" is not written at all, instead of being written
        // as null.
        pipeline.insert(u"f"_s, TrackedVacancy{vacancy(u"f"_s), VacancyStage::favorite, {}});
        waitForTask(career.pipelines().save(pipeline));

        // The order can be checked here although QJsonObject sorts its own keys, because the
        // record is one text value inside the file. The label still says EUR on disk, while the
        // salary object beside it has RUR.
        QCOMPARE(
            career.onDisk().value(careerVacancyPipelineKey).toString(),
            uR"({"p":{"vacancy":{"id":"p","name":"Инженер","employer":{"name":"Acme"},)"
            uR"("alternate_url":"","area":{"name":""},"snippet":{"requirement":"","responsibility":""},)"
            uR"("salary_label":"от 90000 EUR","salary":{"from":90000,"to":null,"currency":"RUR"}},)"
            uR"("stage":"applied","follow_up_at":"2026-03-07T00:00:00.000"},)"
            uR"("f":{"vacancy":{"id":"f","name":"Аналитик","employer":{"name":"Acme"},)"
            uR"("alternate_url":"","area":{"name":""},"snippet":{"requirement":"","responsibility":""},)"
            uR"("salary_label":"Зарплата не указана"},"stage":"favorite"}})"_s);

        const VacancyPipeline read = waitForTask(career.pipelines().load());
        QCOMPARE(describe(read), u"p:p:applied:2026-03-07T00:00:00.000 f:f:favorite:none"_s);
        // The label is rebuilt on reading from the bound and the saved currency, so it no longer
        // matches the text on disk.
        QCOMPARE(read.value(u"p"_s)->vacancy.salaryLabel, u"от 90000 RUR"_s);
        QCOMPARE(read.value(u"p"_s)->followUpAt, QDateTime(QDate(2026, 3, 7), QTime(0, 0)));
    }

    void pipelineChangesKeepOrder() {
        VacancyPipeline pipeline;
        pipeline.insert(u"a"_s, TrackedVacancy{vacancy(u"a"_s), VacancyStage::favorite, {}});
        pipeline.insert(u"b"_s, TrackedVacancy{vacancy(u"b"_s), VacancyStage::favorite, {}});
        // The copy is changed and the first pipeline is compared at the end, which shows that the
        // two share no visible state.
        VacancyPipeline copy = pipeline;
        // Inserting under an existing id replaces the entry where it stands. Only a new id, such
        // as "c" below, goes to the end.
        copy.insert(u"a"_s, TrackedVacancy{vacancy(u"a"_s), VacancyStage::interview, {}});
        copy.insert(u"c"_s, TrackedVacancy{vacancy(u"c"_s), VacancyStage::applied, {}});
        copy.remove(u"b"_s);
        // Removing an id that is not there changes nothing and raises no error.
        copy.remove(u"missing"_s);
        QCOMPARE(describe(copy), u"a:a:interview:none c:c:applied:none"_s);
        QCOMPARE(describe(pipeline), u"a:a:favorite:none b:b:favorite:none"_s);
    }

    // A pipeline that could not be read is kept aside, not overwritten, when
    // the next pipeline is saved; a readable one is simply replaced.
    void pipelineSaveKeepsAnUnreadableRecord_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("keptAside");

        // The record is valid JSON with one good entry, but it loads as empty. Without the copy
        // the next save would wipe out "a" for good.
        QTest::newRow("one entry without a vacancy")
            << uR"({"a":{"vacancy":)"_s + vacancyJson(u"a"_s) + uR"(},"b":{"stage":"applied"}})"_s
            << true;
        QTest::newRow("broken JSON") << u"{\"a\":{\"vacancy\":"_s << true;
        QTest::newRow("readable") << uR"({"a":{"vacancy":)"_s + vacancyJson(u"a"_s) + u"}}"
                                  << false;
    }
    void pipelineSaveKeepsAnUnreadableRecord() {
        QFETCH(QString, stored);
        QFETCH(bool, keptAside);
        CareerData career;
        career.writeTexts({{careerVacancyPipelineKey, stored}});
        // For the unreadable rows this is empty, so only "n" is saved. For the readable one it
        // holds "a", and "n" is added after it.
        VacancyPipeline pipeline = waitForTask(career.pipelines().load());
        pipeline.insert(u"n"_s, TrackedVacancy{vacancy(u"n"_s), VacancyStage::applied, {}});
        waitForTask(career.pipelines().save(pipeline));
        // Saved twice on purpose: the first save leaves a readable record, so the second must not
        // set another copy aside. The count below would show it.
        waitForTask(career.pipelines().save(pipeline));

        const QStringList kept = career.keptCopiesOf(careerVacancyPipelineKey);
        QCOMPARE(kept.size(), keptAside ? 1 : 0);
        if (keptAside)
            QCOMPARE(career.onDisk().value(kept.first()).toString(), stored);
        QCOMPARE(waitForTask(career.pipelines().load()).ids(),
                 (keptAside ? QStringList{u"n"_s} : QStringList{u"a"_s, u"n"_s}));
    }

    // A settings file that does not parse is moved aside by the settings
    // store; the career stores read nothing from it and their next saves
    // leave that copy as it was.
    void damagedSettingsFileIsKept() {
        CareerData career;
        // The closing brace is missing, so the file as a whole does not parse, even though both
        // records in it look complete.
        const QByteArray damaged =
            R"({"career_vacancy_pipeline_v1": "{}", "career_profile_v2": "{}")";
        career.data.writeSettingsFile(damaged);

        QCOMPARE(describe(waitForTask(career.profiles().load())), u"||||0|"_s);
        QVERIFY(waitForTask(career.pipelines().load()).isEmpty());
        VacancyPipeline pipeline;
        pipeline.insert(u"n"_s, TrackedVacancy{vacancy(u"n"_s), VacancyStage::applied, {}});
        // Two stores save one after the other, and still exactly one file may be set aside: the
        // first save must leave a file that parses.
        waitForTask(career.pipelines().save(pipeline));
        waitForTask(career.profiles().save(CareerProfile()));

        const QStringList aside =
            QDir(career.data.path()).entryList({u"settings.json.damaged-*"_s}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(career.data.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Compared byte for byte, as the copy has to be the original file and not a rewritten form
        // of it.
        QCOMPARE(kept.readAll(), damaged);
        QVERIFY(career.onDisk().contains(careerVacancyPipelineKey));
    }

    void settingsFailuresReachTheCaller() {
        CareerData career;
        // A folder is created at the path of the settings file, so opening it as a file fails.
        // Damaged content is forgiven by the stores, but a failure to open must reach the caller
        // as SettingsOpenError, from loads and saves alike. Otherwise a load would look like empty
        // data and a save like a success.
        QVERIFY(QDir().mkpath(career.data.settingsFilePath()));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError, waitForTask(career.profiles().load()));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError,
                                 waitForTask(career.profiles().save(CareerProfile())));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError,
                                 waitForTask(career.daily().load(u"2026-03-07"_s)));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError, waitForTask(career.daily().seenIds()));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError,
                                 waitForTask(career.daily().save(DailyVacancyDigest{u"d"_s, {}})));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError, waitForTask(career.pipelines().load()));
        QVERIFY_THROWS_EXCEPTION(SettingsOpenError,
                                 waitForTask(career.pipelines().save(VacancyPipeline())));
    }
};

QTEST_GUILESS_MAIN(TestCareerStores)
#include "tst_career_stores.moc"
