/*
 * Checks the text form in which a conversation is stored, through decode() and encode(). Decoding
 * is lenient inside a list, where unusable elements are skipped or repaired, and strict about the
 * whole, where anything but a list yields no value. Both directions keep the last 40 messages, and
 * encoded text has to decode to the same messages. The helpers build expected messages and long
 * lists, so the tables can state input and result side by side.
 */
#include "companion/companion_history.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

using Messages = QList<MiravaChatMessage>;

MiravaChatMessage user(const QString& text) {
    return MiravaChatMessage::user(text);
}

MiravaChatMessage assistant(const QString& text) {
    return MiravaChatMessage::assistant(text);
}

// Writes the JSON by hand instead of calling encode(), so the cut to 40 seen in keepsTheLast40()
// can come from decode() alone.
QString numberedList(int count) {
    QStringList items;
    for (int i = 1; i <= count; ++i)
        items.append(uR"({"role":"user","content":"m%1"})"_s.arg(i));
    return u"["_s + items.join(u',') + u"]"_s;
}

} // namespace

class TestCompanionHistory : public QObject {
    Q_OBJECT
private slots:
    void decodesWhatIsUsable_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Messages>("expected");

        // An empty list is a valid conversation and gives an empty result with a value, while
        // empty text is refused further down.
        QTest::newRow("empty list") << u"[]"_s << Messages{};
        QTest::newRow("both roles kept in order")
            << uR"([{"role":"user","content":"Привет"},{"role":"assistant","content":"Здравствуйте"}])"_s
            << Messages{user(u"Привет"_s), assistant(u"Здравствуйте"_s)};
        QTest::newRow("a number among the elements is skipped")
            << uR"([{"role":"user","content":"a"}, 7, "text", null, [1], {"role":"assistant","content":"b"}])"_s
            << Messages{user(u"a"_s), assistant(u"b"_s)};
        // The comparison is exact and case-sensitive: "Assistant" with a capital loads as the
        // user's, as do a missing role, null and a number.
        QTest::newRow("any other role loads as user")
            << uR"([{"role":"system","content":"a"},{"role":"Assistant","content":"b"},{"content":"c"},{"role":null,"content":"d"},{"role":5,"content":"e"}])"_s
            << Messages{user(u"a"_s), user(u"b"_s), user(u"c"_s), user(u"d"_s), user(u"e"_s)};
        // Content that is blank, absent or null drops its element. The last element also shows
        // trimming: "  ok  " is kept as "ok".
        QTest::newRow("blank or missing content is dropped")
            << uR"([{"role":"user","content":"  \n "},{"role":"user"},{"role":"assistant","content":null},{"role":"user","content":"  ok  "}])"_s
            << Messages{user(u"ok"_s)};
        QTest::newRow("a number as content keeps its text")
            << uR"([{"role":"user","content":42}])"_s << Messages{user(u"42"_s)};
        QTest::newRow("extra members are ignored")
            << uR"([{"content":"x","role":"assistant","at":"2026"}])"_s
            << Messages{assistant(u"x"_s)};
    }
    void decodesWhatIsUsable() {
        QFETCH(QString, stored);
        QFETCH(Messages, expected);
        const std::optional<Messages> decoded = companion_history::decode(stored);
        // QVERIFY leaves the function on failure, so the optional is not dereferenced below when
        // it is empty.
        QVERIFY(decoded.has_value());
        QCOMPARE(*decoded, expected);
    }

    void keepsTheLast40() {
        const Messages decoded = companion_history::decode(numberedList(45)).value();
        QCOMPARE(decoded.size(), 40);
        // 45 - 40 = 5 messages are dropped from the front, so the oldest one left is m6.
        QCOMPARE(decoded.first().content, u"m6"_s);
        QCOMPARE(decoded.last().content, u"m45"_s);
    }

    void refusesWhatIsNotAList_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("not JSON") << u"Привет"_s;
        QTest::newRow("cut short") << uR"([{"role":"user","content":"a"})"_s;
        QTest::newRow("an object") << uR"({"role":"user","content":"a"})"_s;
        // A bare number is valid JSON, so this is refused for its type and not for its syntax.
        QTest::newRow("a number") << u"40"_s;
        // The brackets balance and the outermost value is a list, yet the depth of 5000 has to be
        // refused as a missing value, not as a crash or an exception.
        QTest::newRow("nested too deep") << QString(5000, u'[') + QString(5000, u']');
    }
    void refusesWhatIsNotAList() {
        QFETCH(QString, stored);
        QVERIFY(!companion_history::decode(stored).has_value());
    }

    void encodesTheLast40InMessageForm() {
        Messages messages;
        // Odd numbers are the user's and even ones the assistant's, so after 1 to 5 are dropped
        // the list opens with the assistant's number 6.
        for (int i = 1; i <= 45; ++i)
            messages.append(i % 2 ? user(u"вопрос %1"_s.arg(i)) : assistant(u"ответ %1"_s.arg(i)));
        const QString text = companion_history::encode(messages);

        const auto list = nlohmann::ordered_json::parse(text.toStdString());
        QVERIFY(list.is_array());
        QCOMPARE(int(list.size()), 40);
        // Comparing the dumped text fixes the member order, role before content, and rules out
        // extra members.
        QCOMPARE(QString::fromStdString(list.front().dump()),
                 uR"({"role":"assistant","content":"ответ 6"})"_s);
        // Index 5 holds message 6, so mid(5) is the same tail of 40 messages.
        QCOMPARE(companion_history::decode(text).value(), messages.mid(5));
    }

    void encodedTextSurvivesQuotesAndNewLines() {
        // Quotes, a line break and a backslash need escaping in JSON, so a missed or doubled
        // escape would change the text on its way back.
        const Messages messages{user(u"Он сказал: \"нет\".\nА я — \\ ничего"_s)};
        QCOMPARE(companion_history::decode(companion_history::encode(messages)).value(), messages);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCompanionHistory)
#include "tst_companion_history.moc"
