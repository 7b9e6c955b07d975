/*
 * Checks how a daily horoscope travels between JSON and the NetvaneDailyHoroscope record. Most
 * tests build JSON text, parse it with nlohmann and pass the tree to fromJson, then compare fields
 * or expect a FormatError. The last two tests also go the other way through toJson and decode the
 * result again, so both directions must agree. Decoding is lenient about absent members and about
 * the type of text fields, but strict about the two figures, number and energy.
 */
#include "forecast/netvane_daily_horoscope.h"
#include "net/request_errors.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

// Throws on malformed text, so a typing slip in a literal ends the test with an exception instead
// of yielding an empty value. The ordered JSON type keeps members in insertion order, which the
// encoding test depends on.
Json parse(const char* text) {
    return Json::parse(text);
}

// Every member set, in an order other than the record's.
constexpr char fullAnswer[] = R"({
  "disclaimer": "Коротко",
  "tarot": {"question": "В", "action": "Д", "focus": "Ф", "meaning": "З", "title": "Маг"},
  "date": "2026-03-07", "sign": "libra", "sign_title": "Весы", "symbol": "♎",
  "lunar_phase": "Полнолуние", "overview": "О", "work": "Р", "money": "Д", "love": "Л",
  "advice": "С", "color": "Синий", "number": 7, "energy": 64, "energy_reason": "П",
  "mood_title": "Н", "mood_detail": "НД", "affirmation": "А", "lunar_guidance": "ЛГ",
  "color_meaning": "ЦЗ", "number_meaning": "ЧЗ", "extra": {"ignored": true}
})";

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row.
// QFETCH looks a column up by variable name and type, so renaming either side alone breaks the
// test at run time.
class TestNetvaneDailyHoroscope : public QObject {
    Q_OBJECT
private slots:
    // The shuffled input shows that members are found by name and not by position. The nested
    // tarot object is flattened into five tarot fields of the record, and the unknown "extra"
    // member does no harm.
    void decodesEveryField() {
        const NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(parse(fullAnswer));
        QCOMPARE(record.date, u"2026-03-07"_s);
        QCOMPARE(record.sign, u"libra"_s);
        QCOMPARE(record.signTitle, u"Весы"_s);
        QCOMPARE(record.symbol, u"♎"_s);
        QCOMPARE(record.lunarPhase, u"Полнолуние"_s);
        QCOMPARE(record.overview, u"О"_s);
        QCOMPARE(record.work, u"Р"_s);
        QCOMPARE(record.money, u"Д"_s);
        QCOMPARE(record.love, u"Л"_s);
        QCOMPARE(record.advice, u"С"_s);
        QCOMPARE(record.color, u"Синий"_s);
        QCOMPARE(record.number, 7);
        QCOMPARE(record.tarotTitle, u"Маг"_s);
        QCOMPARE(record.tarotMeaning, u"З"_s);
        QCOMPARE(record.tarotFocus, u"Ф"_s);
        QCOMPARE(record.tarotAction, u"Д"_s);
        QCOMPARE(record.tarotQuestion, u"В"_s);
        QCOMPARE(record.energy, 64);
        QCOMPARE(record.energyReason, u"П"_s);
        QCOMPARE(record.moodTitle, u"Н"_s);
        QCOMPARE(record.moodDetail, u"НД"_s);
        QCOMPARE(record.affirmation, u"А"_s);
        QCOMPARE(record.lunarGuidance, u"ЛГ"_s);
        QCOMPARE(record.colorMeaning, u"ЦЗ"_s);
        QCOMPARE(record.numberMeaning, u"ЧЗ"_s);
        QCOMPARE(record.disclaimer, u"Коротко"_s);
    }

    // Absent and null are treated alike, so a service that sends null for a value it lacks gets
    // the same record as one that leaves the member out.
    void missingOrNullMembersTakeDefaults_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty object") << "{}"_ba;
        QTest::newRow("all null")
            << R"({"date": null, "symbol": null, "number": null, "energy": null,
                   "disclaimer": null, "tarot": null, "overview": null})"_ba;
        // A tarot value that is not an object counts as absent: its contents are not matched by
        // position and nothing is thrown. The top level is stricter, since a list there fails
        // decoding.
        QTest::newRow("tarot a list") << R"({"tarot": ["Маг", "З", "Ф", "Д", "В"]})"_ba;
        QTest::newRow("tarot a text") << R"({"tarot": "Маг"})"_ba;
    }
    void missingOrNullMembersTakeDefaults() {
        QFETCH(QByteArray, json);
        const NetvaneDailyHoroscope record =
            NetvaneDailyHoroscope::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(record.symbol, u"✦"_s);
        QCOMPARE(record.disclaimer, u"Развлекательный прогноз"_s);
        // The two figures have different defaults: 1 for number and 0 for energy.
        QCOMPARE(record.number, 1);
        QCOMPARE(record.energy, 0);
        QCOMPARE(record.date, QString());
        QCOMPARE(record.overview, QString());
        for (const QString& tarot : {record.tarotTitle, record.tarotMeaning, record.tarotFocus,
                                     record.tarotAction, record.tarotQuestion}) {
            QCOMPARE(tarot, QString());
        }
    }

    void textFieldsTakeTextFormOfAnyValue_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << "7"_ba << u"7"_s;
        QTest::newRow("fraction") << "7.5"_ba << u"7.5"_s;
        QTest::newRow("boolean") << "true"_ba << u"true"_s;
        QTest::newRow("object") << R"({"a": [1, "б"]})"_ba << uR"({"a":[1,"б"]})"_s;
        // The quotes belong to the JSON value. QString() compares equal to any empty string, so
        // this row does not distinguish null from empty.
        QTest::newRow("empty text") << R"("")"_ba << QString();
    }
    void textFieldsTakeTextFormOfAnyValue() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        // The row's value is pasted in as raw JSON, once at the top level and once inside tarot,
        // so both places must follow one conversion. For 7.5 the text is {"color": 7.5, "tarot":
        // {"title": 7.5}}.
        const std::string json = "{\"color\": " + value.toStdString() +
                                 ", \"tarot\": {\"title\": " + value.toStdString() + "}}";
        const NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(Json::parse(json));
        QCOMPARE(record.color, text);
        QCOMPARE(record.tarotTitle, text);
    }

    void figuresTruncateTowardZero_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("figure");
        QTest::newRow("7.9") << "7.9"_ba << qint64(7);
        // Truncation and rounding down differ only below zero: rounding down would give -8 here.
        QTest::newRow("-7.9") << "-7.9"_ba << qint64(-7);
        QTest::newRow("7.0") << "7.0"_ba << qint64(7);
        QTest::newRow("0.5") << "0.5"_ba << qint64(0);
        // This is 2^32 + 1. Passing through a 32-bit integer would wrap it to 1, so the figures
        // need 64 bits all the way.
        QTest::newRow("beyond 32 bits") << "4294967297"_ba << qint64(4294967297);
    }
    void figuresTruncateTowardZero() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, figure);
        const std::string json =
            "{\"number\": " + value.toStdString() + ", \"energy\": " + value.toStdString() + "}";
        const NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(Json::parse(json));
        QCOMPARE(record.number, figure);
        QCOMPARE(record.energy, figure);
    }

    // Unlike text fields, figures are not converted from other types: even the text "7" is
    // refused. Null is the exception, as it takes the default.
    void nonNumericFigureFailsDecoding_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("number as text") << R"({"number": "7"})"_ba;
        QTest::newRow("energy as text") << R"({"energy": "64"})"_ba;
        QTest::newRow("number boolean") << R"({"number": true})"_ba;
        QTest::newRow("energy list") << R"({"energy": [64]})"_ba;
        QTest::newRow("number object") << R"({"number": {"value": 7}})"_ba;
        QTest::newRow("not an object") << R"(["date", "2026-03-07"])"_ba;
    }
    void nonNumericFigureFailsDecoding() {
        QFETCH(QByteArray, json);
        // Parsing happens inside the checked expression too, so each row must be valid JSON; a
        // parse error is a different exception and would fail the test.
        QVERIFY_THROWS_EXCEPTION(FormatError,
                                 NetvaneDailyHoroscope::fromJson(Json::parse(json.toStdString())));
    }

    void encodesInFieldOrderWithIntegers() {
        NetvaneDailyHoroscope record = NetvaneDailyHoroscope::fromJson(parse(fullAnswer));
        const Json encoded = record.toJson();
        // Comparing the dumped text, not the parsed trees, pins down the member order, with tarot
        // nested between number and energy. It also shows that "extra" is not carried over.
        QCOMPARE(
            encoded.dump(),
            std::string(R"({"date":"2026-03-07","sign":"libra","sign_title":"Весы","symbol":"♎",)"
                        R"("lunar_phase":"Полнолуние","overview":"О","work":"Р","money":"Д",)"
                        R"("love":"Л","advice":"С","color":"Синий","number":7,)"
                        R"("tarot":{"title":"Маг","meaning":"З","focus":"Ф","action":"Д",)"
                        R"("question":"В"},"energy":64,"energy_reason":"П","mood_title":"Н",)"
                        R"("mood_detail":"НД","affirmation":"А","lunar_guidance":"ЛГ",)"
                        R"("color_meaning":"ЦЗ","number_meaning":"ЧЗ","disclaimer":"Коротко"})"));
        QVERIFY(NetvaneDailyHoroscope::fromJson(encoded) == record);
    }

    void defaultsSurviveRoundTrip() {
        const NetvaneDailyHoroscope defaults;
        const Json encoded = defaults.toJson();
        // The type is checked separately because a figure written as 1.0 would still decode to 1,
        // and the round trip below would not notice.
        QVERIFY(encoded.at("number").is_number_integer());
        QVERIFY(encoded.at("energy").is_number_integer());
        QVERIFY(NetvaneDailyHoroscope::fromJson(encoded) == defaults);
    }
};

// Runs the tests under QCoreApplication, so no display is needed. The .moc file has to be included
// after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNetvaneDailyHoroscope)
#include "tst_netvane_daily_horoscope.moc"
