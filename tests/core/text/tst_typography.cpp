/*
 * Checks the rule that ties seven one-letter Russian words to the word after them with a
 * non-breaking space, so that a line cannot end on such a word. Each row gives a text and the
 * exact result expected; many rows expect no change and so mark where the rule stops.
 */
#include "text/typography.h"

#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Expected texts are written with "~" where a non-breaking space belongs.
QString withTies(QString text) {
    // Every tilde is replaced, so an expected text cannot contain a literal one.
    return text.replace(u'~', QChar(0x00A0));
}

} // namespace

class TestTypography : public QObject {
    Q_OBJECT
private slots:
    void oneLetterWordsBound_data();
    void oneLetterWordsBound();
};

void TestTypography::oneLetterWordsBound_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("each of the seven, lower case")
        << u"в доме и саду с другом к морю о главном у окна а потом"_s
        << withTies(u"в~доме и~саду с~другом к~морю о~главном у~окна а~потом"_s);
    QTest::newRow("each of the seven, upper case")
        << u"В пути. И снова. С утра. К вечеру. О себе. У реки. А дальше"_s
        << withTies(u"В~пути. И~снова. С~утра. К~вечеру. О~себе. У~реки. А~дальше"_s);
    // The second word directly follows a space that is itself being tied, so that space must still
    // count as a word's start.
    QTest::newRow("two in a row") << u"и в тишине"_s << withTies(u"и~в~тишине"_s);
    QTest::newRow("after punctuation that opens")
        << u"(в меру) «с улыбкой» — к цели"_s << withTies(u"(в~меру) «с~улыбкой» — к~цели"_s);
    QTest::newRow("several spaces become one tie") << u"в   доме"_s << withTies(u"в~доме"_s);
    // Only ordinary spaces are replaced. A line break or a tab after the word is layout and is
    // kept.
    QTest::newRow("a line break stays") << u"в\nдоме"_s << u"в\nдоме"_s;
    QTest::newRow("a tab stays") << u"в\tдоме"_s << u"в\tдоме"_s;
    // With no word following, there is nothing to tie to, and the spaces in the next row are
    // neither merged nor replaced.
    QTest::newRow("at the end of the text") << u"то и"_s << u"то и"_s;
    QTest::newRow("trailing spaces stay") << u"то и  "_s << u"то и  "_s;
    QTest::newRow("letters inside words") << u"вас сок"_s << u"вас сок"_s;
    QTest::newRow("end of a longer word") << u"окно и дверь"_s << withTies(u"окно и~дверь"_s);
    QTest::newRow("other one-letter words") << u"я ж б"_s << u"я ж б"_s;
    // Here the letter ends a hyphenated word and is not a word of its own.
    QTest::newRow("after a hyphen") << u"кое-с чем"_s << u"кое-с чем"_s;
    // A full stop stands between each letter and the space, which is enough to keep the rule away.
    QTest::newRow("initials and shortenings")
        << u"А. С. Пушкин, т. к. дождь"_s << u"А. С. Пушкин, т. к. дождь"_s;
    // The letter after 5 belongs to the house number, while the separate one later in the same
    // text is tied.
    QTest::newRow("after a digit") << u"дом 5а у моря"_s << withTies(u"дом 5а у~моря"_s);
    // These look like the Cyrillic letters but are different characters, so the rule must not
    // match them.
    QTest::newRow("latin look-alikes untouched") << u"a b c o y"_s << u"a b c o y"_s;
    // Running the function on its own result changes nothing.
    QTest::newRow("already tied") << withTies(u"в~доме"_s) << withTies(u"в~доме"_s);
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("a lone letter") << u"в"_s << u"в"_s;
    QTest::newRow("text starting with the word") << u"К морю"_s << withTies(u"К~морю"_s);
}

void TestTypography::oneLetterWordsBound() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(withOneLetterWordsBound(text), expected);
}

QTEST_GUILESS_MAIN(TestTypography)
#include "tst_typography.moc"
