/*
 * Checks how JSON values become text and integers, and which texts are accepted as objects. In the
 * table-driven tests a _data method fills the rows and Qt Test calls the method of the same name
 * once for each row. The member tests first build a Json value with parsed(), while the object
 * tests hand raw text to parseJsonObject, since broken input is part of what they check.
 */
#include "net/json_text.h"
#include "net/request_errors.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using Json = nlohmann::ordered_json;
using namespace Qt::StringLiterals;

namespace {

// Throws on invalid JSON, so the rows that go through here must be well formed. The ordered type
// keeps members as written, which the nested object row relies on.
Json parsed(const QString& text) {
    return Json::parse(text.toStdString());
}

} // namespace

class TestJsonText : public QObject {
    Q_OBJECT
private slots:
    void textFormOfMember_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << u"{\"v\": 7}"_s << u"7"_s;
        QTest::newRow("negative integer") << u"{\"v\": -7}"_s << u"-7"_s;
        // The parser stores 7.0 as a float and 7 as an integer, so the two must give different
        // texts.
        QTest::newRow("float keeps its fraction") << u"{\"v\": 7.0}"_s << u"7.0"_s;
        QTest::newRow("fraction") << u"{\"v\": 7.25}"_s << u"7.25"_s;
        QTest::newRow("text as is") << u"{\"v\": \"x\"}"_s << u"x"_s;
        QTest::newRow("cyrillic text") << u"{\"v\": \"Овен\"}"_s << u"Овен"_s;
        // An empty text is a value, not a gap: were it treated as missing, the result would be the
        // fallback "unused".
        QTest::newRow("empty text") << u"{\"v\": \"\"}"_s << QString();
        QTest::newRow("true") << u"{\"v\": true}"_s << u"true"_s;
        QTest::newRow("false") << u"{\"v\": false}"_s << u"false"_s;
        // The word "default" in the expected column also tells the test which fallback to pass.
        QTest::newRow("null reads the default") << u"{\"v\": null}"_s << u"default"_s;
        QTest::newRow("missing reads the default") << u"{\"w\": 1}"_s << u"default"_s;
        QTest::newRow("not an object reads the default") << u"[1]"_s << u"default"_s;
        // Compact output with "b" still before "a" and the Cyrillic letter unescaped.
        QTest::newRow("nested object as JSON text")
            << u"{\"v\": {\"b\": 1, \"a\": [true, null, \"т\"]}}"_s
            << u"{\"b\":1,\"a\":[true,null,\"т\"]}"_s;
        QTest::newRow("array as JSON text") << u"{\"v\": [1, 2.0]}"_s << u"[1,2.0]"_s;
    }
    void textFormOfMember() {
        QFETCH(QString, object);
        QFETCH(QString, expected);
        // Rows that expect a real value pass "unused" instead, so a fallback returned by mistake
        // can't match. For {"v": 7} the fallback is "unused" and only "7" passes.
        const QString fallback = expected == u"default"_s ? expected : u"unused"_s;
        QCOMPARE(jsonTextMember(parsed(object), "v", fallback), expected);
    }

    void textFormWithoutFallbackIsEmpty() {
        // A default-constructed Json is null.
        QCOMPARE(jsonTextForm(Json()), QString());
        QCOMPARE(jsonTextMember(Json::object(), "v"), QString());
    }

    void integerMember_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << u"{\"v\": 7}"_s << qint64(7);
        QTest::newRow("fraction truncated") << u"{\"v\": 7.9}"_s << qint64(7);
        QTest::newRow("negative truncated toward zero") << u"{\"v\": -7.9}"_s << qint64(-7);
        // This is 2^53 + 1, which a double can't hold: a detour through double would give
        // 9007199254740992.
        QTest::newRow("large") << u"{\"v\": 9007199254740993}"_s << qint64(9007199254740993);
        QTest::newRow("null reads the default") << u"{\"v\": null}"_s << qint64(-1);
        QTest::newRow("missing reads the default") << u"{}"_s << qint64(-1);
    }
    void integerMember() {
        QFETCH(QString, object);
        QFETCH(qint64, expected);
        QCOMPARE(jsonIntegerMember(parsed(object), "v", -1), expected);
    }

    void integerMemberRejectsOtherKinds_data() {
        QTest::addColumn<QString>("object");
        QTest::newRow("numeric text") << u"{\"v\": \"7\"}"_s;
        QTest::newRow("boolean") << u"{\"v\": true}"_s;
        QTest::newRow("object") << u"{\"v\": {}}"_s;
        QTest::newRow("array") << u"{\"v\": [7]}"_s;
        // Parsed as a float far above the qint64 maximum of about 9.2e18, where a plain cast would
        // be undefined.
        QTest::newRow("beyond 64 bits") << u"{\"v\": 1e30}"_s;
        // The value is 2^64 - 1. It fits an unsigned 64-bit integer but not qint64, where a plain
        // cast would turn it into -1.
        QTest::newRow("unsigned beyond 64 bits") << u"{\"v\": 18446744073709551615}"_s;
    }
    void integerMemberRejectsOtherKinds() {
        QFETCH(QString, object);
        // The fallback covers null and missing members only; a value of the wrong kind must throw
        // rather than read as 0.
        QVERIFY_THROWS_EXCEPTION(FormatError, jsonIntegerMember(parsed(object), "v", 0));
    }

    void parsesOnlyObjects_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isObject");
        QTest::newRow("object") << u"{\"a\": 1}"_s << true;
        QTest::newRow("empty object") << u" {} "_s << true;
        QTest::newRow("array") << u"[]"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("number") << u"7"_s << false;
        QTest::newRow("broken") << u"{\"a\":"_s << false;
        // The outer object counts as a level: 1 + 63 arrays make 64, the deepest nesting accepted.
        QTest::newRow("nested 64 deep")
            << u"{\"a\":"_s + QString(63, u'[') + QString(63, u']') + u'}' << true;
        QTest::newRow("nested 65 deep")
            << u"{\"a\":"_s + QString(64, u'[') + QString(64, u']') + u'}' << false;
        // Recursion through a value this deep, one stack frame per level, could overflow the
        // stack.
        QTest::newRow("nested 100000 deep")
            << u"{\"a\":"_s + QString(100000, u'[') + QString(100000, u']') + u'}' << false;
        // The first text starts with an escaped quote and an escaped backslash. A depth count that
        // took either for the end of the text, or ignored texts altogether, would see 100 open
        // brackets and refuse the object.
        QTest::newRow("brackets inside texts don't nest")
            << u"{\"a\": \"\\\"\\\\"_s + QString(100, u'[') + u"\", \"b\": \"]]]\"}"_s << true;
        QTest::newRow("trailing text") << u"{} x"_s << false;
    }
    void parsesOnlyObjects() {
        QFETCH(QString, text);
        QFETCH(bool, isObject);
        QCOMPARE(parseJsonObject(text).has_value(), isObject);
    }

    void parsedObjectKeepsMemberOrder() {
        const auto object = parseJsonObject(u"{\"z\": 1, \"a\": 2, \"m\": 3}"_s);
        // QVERIFY leaves the method on failure, so the empty optional is never dereferenced below.
        QVERIFY(object);
        QCOMPARE(QString::fromStdString(object->dump()), u"{\"z\":1,\"a\":2,\"m\":3}"_s);
    }
};

QTEST_GUILESS_MAIN(TestJsonText)
#include "tst_json_text.moc"
