/*
 * Checks the module catalogue and the plain functions built on it: migration of a stored
 * selection, navigation sections, the assistant nudge and icons. Inputs are passed in directly and
 * results compared at once, so no store, clock or event loop takes part. Enabled modules travel as
 * unordered sets. The tests therefore put a migrated set through catalogueOrdered() before
 * comparing, and build sets from lists where a function takes one. That makes the catalogue order,
 * pinned by the first test, the base the migration rows rest on.
 */
#include "shell/mirava_modules.h"
#include "shell/module_migration.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mirava;

using OptionalList = std::optional<QStringList>;
using OptionalSchema = std::optional<qint64>;

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. There are no members, so no test depends on another having run.
class TestMiravaModules : public QObject {
    Q_OBJECT

private slots:
    void catalogueOrderAndTexts() {
        const QList<ModuleEntry>& modules = miravaModules();
        QStringList ids;
        for (const ModuleEntry& module : modules)
            ids.append(module.id);
        // The full order is compared, not just membership, because catalogueOrdered() results
        // elsewhere are written out in this order. Moving a module means changing those
        // expectations too.
        QCOMPARE(ids,
                 (QStringList{u"companion"_s, u"career"_s, u"day"_s, u"tarot"_s, u"horoscope"_s,
                              u"lunar"_s, u"compatibility"_s, u"affirmation"_s, u"mood"_s,
                              u"look"_s, u"journal"_s, u"connection"_s, u"cycle"_s}));
        QCOMPARE(modules[0].title, u"Собеседник"_s);
        QCOMPARE(modules[0].subtitle, u"Выслушает и поможет разобраться в чувствах"_s);
        // Index 11 is "connection" and 12 is "cycle" in the list above. A module inserted before
        // them shifts these indices.
        QCOMPARE(modules[11].title, u"Защищённое подключение"_s);
        QVERIFY(modules[11].subtitle.isEmpty());
        QCOMPARE(modules[12].subtitle, u"Личный календарь и бережные подсказки"_s);
    }

    // Each row gives a stored list, its schema and the list expected back. Taken together: schema
    // 1 gains companion, career and cycle, schema 2 gains companion and career, schemas 5 and 6
    // gain career, and schema 7 is taken as it stands. Connection is dropped at 1 and 5 but kept
    // from 6 on.
    void migration_data() {
        QTest::addColumn<OptionalList>("stored");
        QTest::addColumn<OptionalSchema>("schema");
        QTest::addColumn<QStringList>("written");

        // The selection for a user with no stored list: 12 of the 13 catalogue ids, without
        // "connection".
        const QStringList everythingButConnection{u"companion"_s,     u"career"_s,      u"day"_s,
                                                  u"tarot"_s,         u"horoscope"_s,   u"lunar"_s,
                                                  u"compatibility"_s, u"affirmation"_s, u"mood"_s,
                                                  u"look"_s,          u"journal"_s,     u"cycle"_s};
        QTest::newRow("nothing stored")
            << OptionalList() << OptionalSchema() << everythingButConnection;
        // A missing list wins over the schema. Were schema 2 applied to an empty selection, the
        // result would be just companion and career.
        QTest::newRow("nothing stored, schema ignored")
            << OptionalList() << OptionalSchema(2) << everythingButConnection;
        // From day and connection, connection goes and companion, career and cycle come in, which
        // leaves four ids in catalogue order.
        QTest::newRow("list without schema counts as schema 1")
            << OptionalList(QStringList{u"day"_s, u"connection"_s}) << OptionalSchema()
            << QStringList{u"companion"_s, u"career"_s, u"day"_s, u"cycle"_s};
        QTest::newRow("schema 2 adds companion, not cycle")
            << OptionalList(QStringList{u"tarot"_s}) << OptionalSchema(2)
            << QStringList{u"companion"_s, u"career"_s, u"tarot"_s};
        QTest::newRow("schema 5 drops connection, adds career")
            << OptionalList(QStringList{u"day"_s, u"connection"_s}) << OptionalSchema(5)
            << QStringList{u"career"_s, u"day"_s};
        QTest::newRow("schema 6 keeps connection")
            << OptionalList(QStringList{u"connection"_s, u"day"_s}) << OptionalSchema(6)
            << QStringList{u"career"_s, u"day"_s, u"connection"_s};
        QTest::newRow("schema 7 without career stays off")
            << OptionalList(QStringList{u"day"_s, u"cycle"_s}) << OptionalSchema(7)
            << QStringList{u"day"_s, u"cycle"_s};
        // An empty list is a choice and differs from a missing one: everything stays off instead
        // of falling back to the default set.
        QTest::newRow("empty list schema 7")
            << OptionalList(QStringList()) << OptionalSchema(7) << QStringList();
        // "weather" and the empty id are not in the catalogue, so two of four ids remain, and
        // cycle moves behind day.
        QTest::newRow("unknown ids dropped, catalogue order")
            << OptionalList(QStringList{u"cycle"_s, u"weather"_s, u"day"_s, u""_s})
            << OptionalSchema(7) << QStringList{u"day"_s, u"cycle"_s};
    }

    void migration() {
        QFETCH(OptionalList, stored);
        QFETCH(OptionalSchema, schema);
        QFETCH(QStringList, written);
        const QSet<QString> migrated = migrateEnabledModules(stored, schema);
        QCOMPARE(catalogueOrdered(migrated), written);
        // Migrating what was written changes nothing at the current schema.
        QCOMPARE(catalogueOrdered(migrateEnabledModules(written, currentModulesSchema)), written);
    }

    // Today opens and profile closes the sections even with no module enabled. Day, tarot and
    // journal are enabled here without adding a section.
    void navigationSections_data() {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("none") << QStringList() << QStringList{u"today"_s, u"profile"_s};
        QTest::newRow("only cards") << QStringList{u"day"_s, u"tarot"_s, u"journal"_s}
                                    << QStringList{u"today"_s, u"profile"_s};
        // Sections have an order of their own: connection comes before compatibility here, while
        // the catalogue has compatibility first. Day is enabled but gets no section.
        QTest::newRow("all, fixed order regardless of input order")
            << QStringList{u"compatibility"_s, u"connection"_s, u"cycle"_s,
                           u"career"_s,        u"companion"_s,  u"day"_s}
            << QStringList{u"today"_s,      u"companion"_s,     u"career"_s, u"cycle"_s,
                           u"connection"_s, u"compatibility"_s, u"profile"_s};
        QTest::newRow("today and profile ids as modules do not repeat")
            << QStringList{u"today"_s, u"profile"_s, u"cycle"_s}
            << QStringList{u"today"_s, u"cycle"_s, u"profile"_s};
    }

    void navigationSections() {
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, sections);
        QCOMPARE(miravaNavigationSectionIds(QSet<QString>(enabled.cbegin(), enabled.cend())),
                 sections);
    }

    // An enabled cycle without settings is nudged first, ahead of journal. Once it has settings,
    // journal is next, and without journal there is no nudge.
    void assistantNudge_data() {
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<bool>("hasCycleSettings");
        QTest::addColumn<QString>("expected"); // empty = none
        QTest::newRow("cycle without settings")
            << QStringList{u"cycle"_s, u"journal"_s} << false << u"cycle"_s;
        QTest::newRow("cycle with settings falls to journal")
            << QStringList{u"cycle"_s, u"journal"_s} << true << u"journal"_s;
        QTest::newRow("journal only") << QStringList{u"journal"_s} << false << u"journal"_s;
        QTest::newRow("cycle with settings, no journal")
            << QStringList{u"cycle"_s} << true << QString();
        QTest::newRow("nothing") << QStringList{u"day"_s} << false << QString();
    }

    void assistantNudge() {
        QFETCH(QStringList, enabled);
        QFETCH(bool, hasCycleSettings);
        QFETCH(QString, expected);
        const std::optional<QString> id = miravaAssistantNudgeModuleId(
            QSet<QString>(enabled.cbegin(), enabled.cend()), hasCycleSettings);
        // value_or() turns "no id" into an empty string, which would look the same as an id that
        // is empty. The has_value() check after it tells the two apart.
        QCOMPARE(id.value_or(QString()), expected);
        QCOMPARE(id.has_value(), !expected.isEmpty());
    }

    void icons() {
        QCOMPARE(moduleIcon(u"day"_s), ModuleIcon::sparkles);
        QCOMPARE(moduleIcon(u"tarot"_s), ModuleIcon::stackedCards);
        QCOMPARE(moduleIcon(u"horoscope"_s), ModuleIcon::stars);
        QCOMPARE(moduleIcon(u"lunar"_s), ModuleIcon::crescentMoon);
        QCOMPARE(moduleIcon(u"compatibility"_s), ModuleIcon::heartOutline);
        QCOMPARE(moduleIcon(u"affirmation"_s), ModuleIcon::quotationMark);
        QCOMPARE(moduleIcon(u"mood"_s), ModuleIcon::smilingFace);
        QCOMPARE(moduleIcon(u"look"_s), ModuleIcon::clothesHanger);
        QCOMPARE(moduleIcon(u"journal"_s), ModuleIcon::openBook);
        QCOMPARE(moduleIcon(u"connection"_s), ModuleIcon::shield);
        QCOMPARE(moduleIcon(u"cycle"_s), ModuleIcon::waterDrop);
        QCOMPARE(moduleIcon(u"career"_s), ModuleIcon::briefcase);
        // Companion shows the same icon as an id the catalogue does not know, so this line alone
        // cannot tell a companion entry from the fallback.
        QCOMPARE(moduleIcon(u"companion"_s), ModuleIcon::emptyCircle);
        QCOMPARE(moduleIcon(u"anything"_s), ModuleIcon::emptyCircle);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestMiravaModules)
#include "tst_mirava_modules.moc"
