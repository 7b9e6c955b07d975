/*
 * Checks the compatibility score of two zodiac signs and the verdict texts that go with it. The
 * full table computes the expected score of every ordered pair from the positions in signIds,
 * while the named pairs state fixed numbers, so an error in the formula written here would show up
 * against them. The verdict is also tested by itself with scores at and beyond its limits, because
 * compatibility() has to return the same result as compatibilityVerdict() for its score.
 */
#include "compatibility/compatibility.h"
#include "zodiac/zodiac_signs.h"

#include <QTest>
#include <stdexcept>

using namespace mirava;

namespace {

// The index is the position on the zodiac circle and enters the formula, so the order matters:
// moving an entry changes the expected scores.
const QStringList signIds = {u"aries"_qs,       u"taurus"_qs,    u"gemini"_qs,   u"cancer"_qs,
                             u"leo"_qs,         u"virgo"_qs,     u"libra"_qs,    u"scorpio"_qs,
                             u"sagittarius"_qs, u"capricorn"_qs, u"aquarius"_qs, u"pisces"_qs};

// The thresholds are tested from the highest down, so 86 and above is taken first and the second
// test covers 74 to 85.
QString verdictFor(int score) {
    if (score >= 86)
        return u"СИЛЬНЫЙ СОЮЗ"_qs;
    if (score >= 74)
        return u"ГАРМОНИЯ"_qs;
    return u"ПРИТЯЖЕНИЕ"_qs;
}

} // namespace

class TestCompatibility : public QObject {
    Q_OBJECT
private slots:
    // Every ordered pair against the formula written out from the zodiac
    // positions.
    void everyPairFollowsTheFormula_data() {
        QTest::addColumn<QString>("yourSign");
        QTest::addColumn<QString>("partnerSign");
        QTest::addColumn<int>("score");
        for (int a = 0; a < 12; ++a) {
            for (int b = 0; b < 12; ++b) {
                // d is the plain distance between the positions. w is the shorter way round the
                // circle, from 0 to 6: for pisces (11) and aries (0), d is 11 and w is 12 - 11 =
                // 1.
                const int d = a > b ? a - b : b - a;
                const int w = d <= 6 ? d : 12 - d;
                // The weights 7 and 3 make the order of the signs count. aries, leo gives 88 - 16
                // + 12 % 9 = 75, while leo, aries gives 88 - 16 + 28 % 9 = 73.
                const int score = std::clamp(88 - 4 * w + (7 * a + 3 * b) % 9, 58, 96);
                QTest::addRow("%s+%s", qPrintable(signIds[a]), qPrintable(signIds[b]))
                    << signIds[a] << signIds[b] << score;
            }
        }
    }
    void everyPairFollowsTheFormula() {
        QFETCH(QString, yourSign);
        QFETCH(QString, partnerSign);
        QFETCH(int, score);
        const CompatibilityResult result = compatibility(yourSign, partnerSign);
        QCOMPARE(result.score, score);
        // The lower limit is tighter than the clamp at 58. With w at most 6 and a remainder from 0
        // to 8, the sum stays between 88 - 24 = 64 and 88 + 8 = 96.
        QVERIFY(result.score >= 64 && result.score <= 96);
        QCOMPARE(result.label, verdictFor(score));
        // Compares the whole result, so the texts must follow from the score alone and not from
        // the signs.
        QCOMPARE(result, compatibilityVerdict(score));
        // A second call with the same signs has to give an equal result, so no randomness or kept
        // state may enter.
        QCOMPARE(compatibility(yourSign, partnerSign), result);
    }

    void namedPairs_data() {
        QTest::addColumn<QString>("yourSign");
        QTest::addColumn<QString>("partnerSign");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("label");

        // Positions 6 and 4 give w = 2, and (42 + 12) % 9 = 0, so the score is 88 - 8 + 0 = 80.
        QTest::newRow("libra+leo") << u"libra"_qs << u"leo"_qs << 80 << u"ГАРМОНИЯ"_qs;
        QTest::newRow("aries+aries") << u"aries"_qs << u"aries"_qs << 88 << u"СИЛЬНЫЙ СОЮЗ"_qs;
        // Equal signs do not share one score: for position 6 the remainder is 60 % 9 = 6, giving
        // 94, while aries with itself gets 88.
        QTest::newRow("libra+libra") << u"libra"_qs << u"libra"_qs << 94 << u"СИЛЬНЫЙ СОЮЗ"_qs;
        QTest::newRow("capricorn+capricorn")
            << u"capricorn"_qs << u"capricorn"_qs << 88 << u"СИЛЬНЫЙ СОЮЗ"_qs;
        QTest::newRow("aquarius+aquarius")
            << u"aquarius"_qs << u"aquarius"_qs << 89 << u"СИЛЬНЫЙ СОЮЗ"_qs;
        // Opposites have the largest distance, w = 6, and 18 % 9 = 0, so this pair reaches the
        // lowest possible score.
        QTest::newRow("aries+libra, opposites")
            << u"aries"_qs << u"libra"_qs << 64 << u"ПРИТЯЖЕНИЕ"_qs;
        // This row and the next swap the signs, and the two points between them also change the
        // verdict, since 75 and 73 lie on either side of 74.
        QTest::newRow("aries+leo") << u"aries"_qs << u"leo"_qs << 75 << u"ГАРМОНИЯ"_qs;
        QTest::newRow("leo+aries") << u"leo"_qs << u"aries"_qs << 73 << u"ПРИТЯЖЕНИЕ"_qs;
        QTest::newRow("pisces+aries, round the circle")
            << u"pisces"_qs << u"aries"_qs << 89 << u"СИЛЬНЫЙ СОЮЗ"_qs;
    }
    void namedPairs() {
        QFETCH(QString, yourSign);
        QFETCH(QString, partnerSign);
        QFETCH(int, score);
        QFETCH(QString, label);
        const CompatibilityResult result = compatibility(yourSign, partnerSign);
        QCOMPARE(result.score, score);
        QCOMPARE(result.label, label);
    }

    void verdictBoundaries_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("summaryStart");

        QTest::newRow("96") << 96 << 96 << u"СИЛЬНЫЙ СОЮЗ"_qs << u"Между вами"_qs;
        QTest::newRow("86") << 86 << 86 << u"СИЛЬНЫЙ СОЮЗ"_qs << u"Между вами"_qs;
        QTest::newRow("85") << 85 << 85 << u"ГАРМОНИЯ"_qs << u"Ваши различия"_qs;
        QTest::newRow("74") << 74 << 74 << u"ГАРМОНИЯ"_qs << u"Ваши различия"_qs;
        QTest::newRow("73") << 73 << 73 << u"ПРИТЯЖЕНИЕ"_qs << u"Союз может"_qs;
        // Scores outside the range are pulled to its nearest end, not refused. No pair of signs
        // gets here, so the clamp is tested through the verdict directly.
        QTest::newRow("above the range") << 120 << 96 << u"СИЛЬНЫЙ СОЮЗ"_qs << u"Между вами"_qs;
        QTest::newRow("below the range") << 10 << 58 << u"ПРИТЯЖЕНИЕ"_qs << u"Союз может"_qs;
    }
    void verdictBoundaries() {
        QFETCH(int, score);
        QFETCH(int, kept);
        QFETCH(QString, label);
        QFETCH(QString, summaryStart);
        const CompatibilityResult result = compatibilityVerdict(score);
        QCOMPARE(result.score, kept);
        QCOMPARE(result.label, label);
        QVERIFY(result.summary.startsWith(summaryStart));
        // The table gives just the start of the summary, so the other three texts are required
        // here merely to be present.
        QVERIFY(!result.strength.isEmpty() && !result.care.isEmpty() && !result.advice.isEmpty());
    }

    // One score from inside each band, 90, 80 and 64, with a different text field compared for
    // each, so mixed-up texts would be noticed.
    void theThreeVerdictsHaveTheirOwnTexts() {
        const CompatibilityResult strong = compatibilityVerdict(90);
        QCOMPARE(strong.strength, u"Умение поддерживать инициативу друг друга и быстро возвращать "
                                  u"отношениям тепло после напряжённого дня."_qs);
        const CompatibilityResult harmony = compatibilityVerdict(80);
        QCOMPARE(harmony.care, u"Разный темп принятия решений может создавать ненужное "
                               u"раздражение. Давайте друг другу время сформулировать ответ."_qs);
        const CompatibilityResult attraction = compatibilityVerdict(64);
        QCOMPARE(attraction.advice, u"Чаще проговаривайте ожидания заранее — это сохранит энергию "
                                    u"для близости, а не для расшифровки намёков."_qs);
    }

    // The refused id stands first in one call and second in the other, so both arguments have to
    // be checked. The failure must be std::invalid_argument and not a default score.
    void unknownSignIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, compatibility(u"dragon"_qs, u"leo"_qs));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, compatibility(u"leo"_qs, u""_qs));
    }
};

// The code under test is plain computation, so a main without a GUI is enough.
QTEST_GUILESS_MAIN(TestCompatibility)
#include "tst_compatibility.moc"
