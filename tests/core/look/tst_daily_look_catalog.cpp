/*
 * Follows the look of the day from manifest text to the final pick. parseManifest keeps the
 * published looks that pass its rules, mergeWithBundledReserve tops them up from the eight
 * built-in ones, and dailyLookFor chooses one unseen look by hashing the installation and the day.
 * acceptedManifestText produces the reduced text that is stored, and it must parse to the same
 * looks as the original. The helpers assemble manifests from raw JSON fragments, so a row can put
 * a value of any type in any place.
 */
#include "forecast/stable_hash.h"
#include "look/bundled_reserve_looks.h"
#include "look/daily_look_day.h"
#include "look/daily_look_manifest.h"
#include "look/daily_look_pick.h"

#include <QTest>
#include <QTimeZone>

using namespace mirava;

namespace {

const QString serviceHost = QStringLiteral("127.0.0.1");
// The address has a port while serviceHost has none, so a look is accepted by host name whatever
// its port. The quotes are part of the value, because it is inserted as JSON.
const QString goodUrl =
    QStringLiteral("\"https://127.0.0.1:8443/mirava/content/daily_looks/a.webp\"");

// One element of "looks"; id, batch and url are JSON values as written.
QString lookJson(const QString& id, const QString& batch = QStringLiteral("\"b1\""),
                 const QString& url = goodUrl, const QString& more = {}) {
    // All four values go into one arg() call, which substitutes in a single pass. Chained calls
    // would take the "%2e" in one of the test addresses for a placeholder. The extra members
    // follow the last one directly, so that argument has to begin with a comma.
    return QStringLiteral(
               R"({"id":%1,"batch_id":%2,"image_url":%3,"title":"Т","description":"О"%4})")
        .arg(id, batch, url, more);
}

// The batch is raw JSON as well, so a text needs its own quotes and a bare 3 is a number.
QString manifestJson(const QStringList& looks,
                     const QString& activeBatch = QStringLiteral("\"b1\"")) {
    return QStringLiteral(R"({"active_batch_id":%1,"looks":[%2]})")
        .arg(activeBatch, looks.join(u','));
}

// Keeps order and duplicates, so comparing id lists also checks the sequence of looks and their
// number.
QStringList idsOf(const QList<DailyLook>& looks) {
    QStringList ids;
    for (const DailyLook& look : looks) {
        ids.append(look.id);
    }
    return ids;
}

// Leaves assetPath unset, as parsing does, so a test can tell when the merge has filled it in. The
// id goes into the address and title to keep looks distinguishable.
DailyLook publishedLook(const QString& id) {
    DailyLook look;
    look.id = id;
    look.imageUrl = QStringLiteral("https://127.0.0.1/mirava/content/daily_looks/") + id + u".webp";
    look.title = QStringLiteral("Опубликованный ") + id;
    look.description = QStringLiteral("Описание");
    return look;
}

QStringList reserveIds() {
    return idsOf(bundledReserveLooks());
}

// This is in the machine's local zone. The expected day texts hold in any zone because only the
// calendar date is used.
const QDateTime july15 = QDateTime(QDate(2026, 7, 15), QTime(9, 30));

} // namespace

class TestDailyLookCatalog : public QObject {
    Q_OBJECT
private slots:
    void dayTextIsUtcMidnightOfTheLocalDate_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("dayText");
        QTest::newRow("morning") << july15 << QStringLiteral("2026-07-15T00:00:00.000Z");
        // Guards against converting local midnight to UTC: for Vladivostok, ten hours ahead, that
        // would give 2026-07-14T14:00:00.000Z, the day before.
        QTest::newRow("late evening east of UTC")
            << QDateTime(QDate(2026, 7, 15), QTime(23, 59, 59),
                         QTimeZone(QByteArrayLiteral("Asia/Vladivostok")))
            << QStringLiteral("2026-07-15T00:00:00.000Z");
        QTest::newRow("just after midnight west of UTC")
            << QDateTime(QDate(2026, 1, 1), QTime(0, 5),
                         QTimeZone(QByteArrayLiteral("America/Los_Angeles")))
            << QStringLiteral("2026-01-01T00:00:00.000Z");
    }
    void dayTextIsUtcMidnightOfTheLocalDate() {
        QFETCH(QDateTime, date);
        QFETCH(QString, dayText);
        QCOMPARE(dailyLookDayText(date), dayText);
        // The result is marked as UTC yet carries the date as read on the local clock; the date is
        // relabelled, not converted.
        QCOMPARE(dateOnly(date).timeSpec(), Qt::UTC);
        QCOMPARE(dateOnly(date).date(), date.date());
    }

    void keyTextNamesInstallationAndDay_data() {
        QTest::addColumn<QString>("installationId");
        QTest::addColumn<QString>("keyText");
        QTest::newRow("id") << QStringLiteral("abc")
                            << QStringLiteral("abc:2026-07-15T00:00:00.000Z");
        // Trimming only decides whether the id is blank. An id with other characters enters the
        // key with its spaces, so " abc " and "abc" have different keys.
        QTest::newRow("untrimmed id is kept as given")
            << QStringLiteral(" abc ") << QStringLiteral(" abc :2026-07-15T00:00:00.000Z");
        QTest::newRow("empty") << QString()
                               << QStringLiteral(
                                      "mirava-local-installation:2026-07-15T00:00:00.000Z");
        QTest::newRow("blank") << QStringLiteral(" \t ")
                               << QStringLiteral(
                                      "mirava-local-installation:2026-07-15T00:00:00.000Z");
    }
    void keyTextNamesInstallationAndDay() {
        QFETCH(QString, installationId);
        QFETCH(QString, keyText);
        QCOMPARE(dailyLookKeyText(installationId, july15), keyText);
    }

    // The accepted-manifest test reuses this table, so a row added here is checked there too. Some
    // faults cost only the look that has them, others void the whole manifest; the rows tell the
    // two apart.
    void manifestRules_data() {
        QTest::addColumn<QString>("manifest");
        QTest::addColumn<QStringList>("ids");
        // A valid look placed next to faulty ones. If "keep" survives, only the neighbour was
        // dropped; an empty result means that the whole manifest was refused.
        const QString other = lookJson(QStringLiteral("\"keep\""));
        QTest::newRow("blank text") << QStringLiteral(" \n ") << QStringList();
        QTest::newRow("not JSON") << QStringLiteral("{\"looks\": [") << QStringList();
        QTest::newRow("top level array") << QStringLiteral("[%1]").arg(other) << QStringList();
        // The brackets balance, so the text is not cut short or malformed, yet it yields nothing,
        // not even the valid neighbour. Reading it must also not exhaust the stack.
        QTest::newRow("items nested 100000 deep")
            << manifestJson({lookJson(QStringLiteral("\"deep\""), QStringLiteral("\"b1\""), goodUrl,
                                      QStringLiteral(",\"items\":") + QString(100000, u'[') +
                                          QString(100000, u']')),
                             other})
            << QStringList();
        QTest::newRow("looks missing")
            << QStringLiteral(R"({"active_batch_id":"b1"})") << QStringList();
        QTest::newRow("looks an object")
            << QStringLiteral(R"({"active_batch_id":"b1","looks":{"a":%1}})").arg(other)
            << QStringList();
        // A wrong type for "items" is a fault of the whole manifest, unlike a blank id or a bad
        // address, so the valid look is lost as well.
        QTest::newRow("items not an array in one look")
            << manifestJson({other, lookJson(QStringLiteral("\"x\""), QStringLiteral("\"b1\""),
                                             goodUrl, QStringLiteral(R"(,"items":"Рубашка")"))})
            << QStringList();
        // The look's batch equals the active one here, but equality is not enough: a blank active
        // batch selects no looks. The next row shows the same for a missing batch beside a null
        // one.
        QTest::newRow("active batch blank")
            << manifestJson({lookJson(QStringLiteral("\"a\""), QStringLiteral("\"  \""))},
                            QStringLiteral("\"  \""))
            << QStringList();
        QTest::newRow("active batch missing")
            << QStringLiteral(R"({"looks":[%1]})")
                   .arg(lookJson(QStringLiteral("\"a\""), QStringLiteral("null")))
            << QStringList();
        // Both sides are trimmed before comparison: "b1 " and " b1 " each become "b1".
        QTest::newRow("active batch and batch trimmed")
            << manifestJson({lookJson(QStringLiteral("\"a\""), QStringLiteral("\" b1 \""))},
                            QStringLiteral("\"b1 \""))
            << QStringList{QStringLiteral("a")};
        QTest::newRow("other batch or none")
            << manifestJson({lookJson(QStringLiteral("\"old\""), QStringLiteral("\"b0\"")),
                             lookJson(QStringLiteral("\"none\""), QStringLiteral("null")), other})
            << QStringList{QStringLiteral("keep")};
        // Numbers are read in their text form, so batch 3 matches 3 and the id 7 comes out as "7".
        QTest::newRow("numbers as ids and batches")
            << manifestJson({lookJson(QStringLiteral("7"), QStringLiteral("3"))},
                            QStringLiteral("3"))
            << QStringList{QStringLiteral("7")};
        QTest::newRow("blank id") << manifestJson({lookJson(QStringLiteral("\" \"")), other})
                                  << QStringList{QStringLiteral("keep")};
        QTest::newRow("elements that are not objects are skipped")
            << manifestJson({QStringLiteral("5"), QStringLiteral("\"look\""),
                             QStringLiteral("null"), QStringLiteral("[]"), other})
            << QStringList{QStringLiteral("keep")};
        // The first look has a blank title and the second has no description member at all; either
        // is enough to drop a look.
        QTest::newRow("blank title or description")
            << manifestJson(
                   {QStringLiteral(
                        R"({"id":"t","batch_id":"b1","image_url":%1,"title":" ","description":"О"})")
                        .arg(goodUrl),
                    QStringLiteral(R"({"id":"d","batch_id":"b1","image_url":%1,"title":"Т"})")
                        .arg(goodUrl),
                    other})
            << QStringList{QStringLiteral("keep")};
        // parseManifest returns both copies. Removing repeated ids is the job of
        // mergeWithBundledReserve.
        QTest::newRow("duplicates are left to the merge")
            << manifestJson({other, other})
            << QStringList{QStringLiteral("keep"), QStringLiteral("keep")};

        // An accepted address is absolute, uses https, names exactly the service host and lies
        // below the daily_looks folder. The entries break this in turn: a host that merely begins
        // with the right one, the folder itself without a file, and steps out of the folder with
        // dots written plainly or as %2e.
        const QStringList badUrls{
            QStringLiteral("\"http://127.0.0.1/mirava/content/daily_looks/a.webp\""),
            QStringLiteral("\"https://example.com/mirava/content/daily_looks/a.webp\""),
            QStringLiteral("\"https://127.0.0.1.example.com/mirava/content/daily_looks/a.webp\""),
            QStringLiteral("\"https://127.0.0.1/mirava/content/other/a.webp\""),
            QStringLiteral("\"https://127.0.0.1/mirava/content/daily_looks\""),
            QStringLiteral("\"https://127.0.0.1/mirava/content/daily_looks/../secret.webp\""),
            QStringLiteral("\"https://127.0.0.1/mirava/content/daily_looks/%2e%2e/secret.webp\""),
            QStringLiteral("\"/mirava/content/daily_looks/a.webp\""),
            QStringLiteral("\"\""),
            QStringLiteral("null"),
        };
        for (const QString& url : badUrls) {
            // The address is passed as an argument, not as part of the printf-style format,
            // because its "%2e" would be read as a conversion.
            QTest::addRow("picture address %s", qPrintable(url))
                << manifestJson(
                       {lookJson(QStringLiteral("\"bad\""), QStringLiteral("\"b1\""), url), other})
                << QStringList{QStringLiteral("keep")};
        }
        // Capitals in the scheme and spaces around the address do not cost the look its place.
        QTest::newRow("host compared without case, address trimmed")
            << manifestJson({lookJson(
                   QStringLiteral("\"a\""), QStringLiteral("\"b1\""),
                   QStringLiteral("\" HTTPS://127.0.0.1/mirava/content/daily_looks/a.webp \""))})
            << QStringList{QStringLiteral("a")};
    }
    void manifestRules() {
        QFETCH(QString, manifest);
        QFETCH(QStringList, ids);
        QCOMPARE(idsOf(parseManifest(manifest, serviceHost)), ids);
    }

    // The stored copy of a manifest must give the very looks the answer gave.
    void acceptedManifestGivesTheSameLooks_data() {
        // Rows expecting no looks matter here too: what is stored for a refused manifest must not
        // yield any looks when it is read back.
        manifestRules_data();
        // Quotes, a backslash and a line break, escaped as JSON.
        const QString occasion = QStringLiteral("\"  Утро \\\"в\\\" \\\\ городе \\n\"");
        // Trimming and unescaping happen on the first reading, so writing the text out and reading
        // it again must not trim, escape or drop anything a second time.
        QTest::newRow("every field, with spaces, escapes, unknown members and odd items")
            << manifestJson(
                   {lookJson(QStringLiteral("\" 2026-08-a \""), QStringLiteral("\"b1\""), goodUrl,
                             QStringLiteral(",\"items\":[\" Блуза \",\"\",3,{\"a\":1},null],"
                                            "\"styling_tip\":\" Совет \",\"extra\":[1,2],"
                                            "\"occasion\":") +
                                 occasion)})
            << QStringList{QStringLiteral("2026-08-a")};
    }
    void acceptedManifestGivesTheSameLooks() {
        QFETCH(QString, manifest);
        QFETCH(QStringList, ids);
        const QString accepted = acceptedManifestText(manifest, serviceHost);
        const QList<DailyLook> looks = parseManifest(accepted, serviceHost);
        QCOMPARE(idsOf(looks), ids);
        // Compares whole looks, where the line above compares ids only, so a tip or item changed
        // on the way through the stored text shows up.
        QCOMPARE(looks, parseManifest(manifest, serviceHost));
    }

    void acceptedManifestDropsWhatIsNotRead() {
        // The long text appears twice, as an unknown member of a look that is kept and as an
        // element that is not an object. Neither may reach the stored copy.
        const QString junk(200'000, u'ж');
        const QString manifest =
            manifestJson({lookJson(QStringLiteral("\"keep\""), QStringLiteral("\"b1\""), goodUrl,
                                   QStringLiteral(R"(,"extra":"%1")").arg(junk)),
                          lookJson(QStringLiteral("\"old\""), QStringLiteral("\"b0\"")),
                          QStringLiteral("\"%1\"").arg(junk)});
        const QString accepted = acceptedManifestText(manifest, serviceHost);
        // The limit is far below the 200,000 characters of one junk text, so it holds only if both
        // are gone. The message is cut to 200 characters to keep a failure readable.
        QVERIFY2(accepted.size() < 1000, qPrintable(accepted.left(200)));
        // Looks of another batch are left out of the stored text itself, not merely skipped when
        // it is read.
        QVERIFY(!accepted.contains(u"old"));
        QCOMPARE(idsOf(parseManifest(accepted, serviceHost)), QStringList{QStringLiteral("keep")});
    }

    void noManifestGivesNoLooks() {
        // No manifest at all is a normal case and gives an empty list, just like a refused one.
        QVERIFY(parseManifest(std::nullopt, serviceHost).isEmpty());
        // Offline there is no service host, so no published look is accepted.
        QVERIFY(
            parseManifest(manifestJson({lookJson(QStringLiteral("\"a\""))}), QString()).isEmpty());
    }

    void manifestLookFieldsAreReadTrimmed() {
        const QString manifest = manifestJson({QStringLiteral(
            R"({"id":" 2026-08-a ","batch_id":"b1","image_url":" https://127.0.0.1/mirava/content/daily_looks/a.webp ",)"
            R"("title":"  Утро  ","description":" Лёгкий образ ","items":[" Блуза ","",3,"  ",null,"Юбка"],)"
            R"("styling_tip":" Совет ","occasion":" Прогулка ","extra":true})")});
        const QList<DailyLook> looks = parseManifest(manifest, serviceHost);
        QCOMPARE(looks.size(), 1);
        DailyLook expected;
        expected.id = QStringLiteral("2026-08-a");
        expected.imageUrl = QStringLiteral("https://127.0.0.1/mirava/content/daily_looks/a.webp");
        expected.title = QStringLiteral("Утро");
        expected.description = QStringLiteral("Лёгкий образ");
        // Of the six items, the empty, the blank and the null one are dropped, the number 3
        // becomes the text "3", and the others are trimmed in their original order.
        expected.items =
            QStringList{QStringLiteral("Блуза"), QStringLiteral("3"), QStringLiteral("Юбка")};
        expected.stylingTip = QStringLiteral("Совет");
        expected.occasion = QStringLiteral("Прогулка");
        QCOMPARE(looks.first(), expected);

        // Items, tip and occasion are optional: a look without them is accepted and the fields
        // stay empty.
        const QList<DailyLook> bare =
            parseManifest(manifestJson({lookJson(QStringLiteral("\"b\""))}), serviceHost);
        QCOMPARE(bare.size(), 1);
        QVERIFY(bare.first().items.isEmpty());
        QVERIFY(bare.first().stylingTip.isEmpty());
        QVERIFY(bare.first().occasion.isEmpty());
        QVERIFY(!bare.first().assetPath);
    }

    void reserveLooksCarryTheirPictures() {
        const QList<DailyLook>& reserve = bundledReserveLooks();
        QCOMPARE(reserve.size(), 8);
        // The order matters: the position gives the number at the end of the id. Index 4, for
        // example, is navy-dawn and gives 2026-07-navy-dawn-05.
        const QStringList pictures{
            QStringLiteral("burgundy-ivory"), QStringLiteral("black-silver"),
            QStringLiteral("cashmere-camel"), QStringLiteral("emerald-aubergine"),
            QStringLiteral("navy-dawn"),      QStringLiteral("rose-oxblood"),
            QStringLiteral("ivory-stone"),    QStringLiteral("cobalt-tobacco")};
        for (qsizetype i = 0; i < reserve.size(); ++i) {
            const DailyLook& look = reserve[i];
            // The number is padded to two digits with a zero.
            QCOMPARE(look.id, QStringLiteral("2026-07-%1-%2")
                                  .arg(pictures[i])
                                  .arg(int(i + 1), 2, 10, QChar(u'0')));
            QCOMPARE(look.assetPath,
                     QStringLiteral("assets/mirava/daily_looks/%1.webp").arg(pictures[i]));
            // Reserve looks have a bundled picture and no address, the reverse of freshly parsed
            // looks.
            QVERIFY(!look.imageUrl);
            QVERIFY(!look.title.isEmpty() && !look.description.isEmpty());
            QVERIFY(look.items.size() >= 3);
            QVERIFY(!look.stylingTip.isEmpty() && !look.occasion.isEmpty());
        }
        QCOMPARE(reserve[4].title, QStringLiteral("Собранная энергия"));
        QCOMPARE(reserve[2].items.last(), QStringLiteral("Тёмные кожаные лоферы"));
    }

    void mergeWithoutPublishedLooksIsTheReserve() {
        QCOMPARE(mergeWithBundledReserve({}), bundledReserveLooks());
    }

    void mergeKeepsPublishedFirstAndAddsReserveWithoutTwins() {
        // The middle look has the id of the fifth reserve look, while the other two ids are new.
        const QList<DailyLook> published{publishedLook(QStringLiteral("2026-08-a")),
                                         publishedLook(QStringLiteral("2026-07-navy-dawn-05")),
                                         publishedLook(QStringLiteral("2026-08-b"))};
        const QList<DailyLook> catalogue = mergeWithBundledReserve(published);

        QStringList expectedIds{QStringLiteral("2026-08-a"), QStringLiteral("2026-07-navy-dawn-05"),
                                QStringLiteral("2026-08-b")};
        for (const QString& id : reserveIds()) {
            if (id != QStringLiteral("2026-07-navy-dawn-05")) {
                expectedIds.append(id);
            }
        }
        QCOMPARE(idsOf(catalogue), expectedIds);
        // Three published looks plus the seven reserve looks without a twin; the published ones
        // keep their places at the front.
        QCOMPARE(catalogue.size(), 10);

        // The published twin wins with its own title and address and takes only the bundled
        // picture path from the reserve. A look without a twin gets no such path.
        const DailyLook& twin = catalogue[1];
        QCOMPARE(twin.assetPath, QStringLiteral("assets/mirava/daily_looks/navy-dawn.webp"));
        QCOMPARE(twin.title, published[1].title);
        QCOMPARE(twin.imageUrl, published[1].imageUrl);
        QVERIFY(!catalogue[0].assetPath);
    }

    void mergeKeepsTheFirstOfDuplicateIds() {
        DailyLook second = publishedLook(QStringLiteral("2026-08-a"));
        second.title = QStringLiteral("Второй");
        const QList<DailyLook> catalogue =
            mergeWithBundledReserve({publishedLook(QStringLiteral("2026-08-a")), second});
        // One distinct published look plus the eight of the reserve. The title below shows that
        // the first copy was kept.
        QCOMPARE(catalogue.size(), 9);
        QCOMPARE(catalogue.first().title, QStringLiteral("Опубликованный 2026-08-a"));
        QCOMPARE(idsOf(catalogue).count(QStringLiteral("2026-08-a")), 1);
    }

    void mergeOfEightOrMorePublishedHasNoReserve_data() {
        QTest::addColumn<int>("distinct");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<int>("size");
        QTest::newRow("eight") << 8 << 0 << 8;
        QTest::newRow("ten") << 10 << 0 << 10;
        // Eight entries but only seven distinct ids, so the reserve is still added: 7 + 8 = 15.
        // The threshold of eight applies after duplicates are removed.
        QTest::newRow("seven plus a duplicate") << 7 << 1 << 15;
    }
    void mergeOfEightOrMorePublishedHasNoReserve() {
        QFETCH(int, distinct);
        QFETCH(int, duplicates);
        QFETCH(int, size);
        QList<DailyLook> published;
        for (int i = 0; i < distinct; ++i) {
            published.append(publishedLook(QStringLiteral("p%1").arg(i)));
        }
        for (int i = 0; i < duplicates; ++i) {
            published.append(publishedLook(QStringLiteral("p0")));
        }
        const QList<DailyLook> catalogue = mergeWithBundledReserve(published);
        QCOMPARE(catalogue.size(), size);
        const bool hasReserve = idsOf(catalogue).contains(reserveIds().first());
        QCOMPARE(hasReserve, distinct < 8);
    }

    void pickIsTheCandidateAtTheKeyHash() {
        const QList<DailyLook>& reserve = bundledReserveLooks();
        // The hashed text is the same key that dailyLookKeyText gives for this id and day. It is
        // spelled out so that a change of key format fails here, since such a change would alter
        // users' picks.
        const quint32 hash = stableHash(u"abc:2026-07-15T00:00:00.000Z");
        // The remainder is taken on the unsigned hash, so the index lies between 0 and 7; the cast
        // to a signed type comes after.
        QCOMPARE(dailyLookFor(reserve, july15, QStringLiteral("abc"), {}).id,
                 reserve[qsizetype(hash % 8)].id);

        // Seen looks leave the candidate list; the index runs over the rest.
        const QSet<QString> seen{reserve[0].id, reserve[3].id, reserve[5].id};
        // Keeps catalogue order, which the index depends on. Three of eight looks are seen, so the
        // divisor below is 5 and the pick may change even if the earlier one is still unseen.
        QList<DailyLook> rest;
        for (const DailyLook& look : reserve) {
            if (!seen.contains(look.id)) {
                rest.append(look);
            }
        }
        QCOMPARE(dailyLookFor(reserve, july15, QStringLiteral("abc"), seen).id,
                 rest[qsizetype(hash % 5)].id);
        // The time of day doesn't matter, only the calendar date.
        QCOMPARE(dailyLookFor(reserve, QDateTime(QDate(2026, 7, 15), QTime(23, 58)),
                              QStringLiteral("abc"), seen),
                 dailyLookFor(reserve, july15, QStringLiteral("abc"), seen));
    }

    void blankInstallationIdUsesTheLocalKey() {
        const QList<DailyLook>& reserve = bundledReserveLooks();
        // Passing the fallback name as an ordinary id produces the same key text, so it gives the
        // look that both blank ids must also lead to.
        const DailyLook local =
            dailyLookFor(reserve, july15, QStringLiteral("mirava-local-installation"), {});
        QCOMPARE(dailyLookFor(reserve, july15, QString(), {}), local);
        QCOMPARE(dailyLookFor(reserve, july15, QStringLiteral("   "), {}), local);
    }

    void lastUnseenLookIsPickedThenTheCatalogueIsExhausted() {
        const QList<DailyLook>& reserve = bundledReserveLooks();
        const QStringList ids = reserveIds();
        QSet<QString> seen(ids.begin(), ids.end());
        // With one candidate left the index is 0 whatever the hash, so the expected look needs no
        // calculation.
        seen.remove(reserve[6].id);
        QCOMPARE(dailyLookFor(reserve, july15, QStringLiteral("abc"), seen), reserve[6]);
        seen.insert(reserve[6].id);
        // With no candidates left there is nothing to index and a remainder by zero would be
        // undefined, so exhaustion is reported as an exception of its own. A seen look is not
        // offered again in its place.
        QVERIFY_THROWS_EXCEPTION(DailyLookCatalogExhausted,
                                 dailyLookFor(reserve, july15, QStringLiteral("abc"), seen));
    }
};

QTEST_GUILESS_MAIN(TestDailyLookCatalog)
#include "tst_daily_look_catalog.moc"
