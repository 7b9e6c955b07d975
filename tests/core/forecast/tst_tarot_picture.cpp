/*
 * Checks how a tarot card's Russian title leads to its picture. tarotPictureFile turns the title
 * into a base name and tarotPicturePath adds the folder and extension, so the table test compares
 * both for every row. A second test looks for the files themselves in the source tree.
 */
#include "forecast/tarot_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace mirava;
using namespace Qt::StringLiterals;

class TestTarotPicture : public QObject {
    Q_OBJECT
private slots:
    void pictureForTitle_data();
    void pictureForTitle();
    void everyPictureIsInstalled();
};

void TestTarotPicture::pictureForTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    // Several titles may share one picture, such as "шут" and "дурак", or the spellings with ё and
    // е. The keys are in lower case here; the rows added after the loop cover other forms.
    const QList<std::pair<QString, QString>> names{
        {u"шут"_s, u"fool"_s},
        {u"дурак"_s, u"fool"_s},
        {u"маг"_s, u"magician"_s},
        {u"верховная жрица"_s, u"high_priestess"_s},
        {u"жрица"_s, u"high_priestess"_s},
        {u"императрица"_s, u"empress"_s},
        {u"император"_s, u"emperor"_s},
        {u"иерофант"_s, u"hierophant"_s},
        {u"верховный жрец"_s, u"hierophant"_s},
        {u"жрец"_s, u"hierophant"_s},
        {u"влюблённые"_s, u"lovers"_s},
        {u"влюбленные"_s, u"lovers"_s},
        {u"колесница"_s, u"chariot"_s},
        {u"сила"_s, u"strength"_s},
        {u"отшельник"_s, u"hermit"_s},
        {u"колесо фортуны"_s, u"wheel_of_fortune"_s},
        {u"колесо судьбы"_s, u"wheel_of_fortune"_s},
        {u"справедливость"_s, u"justice"_s},
        {u"правосудие"_s, u"justice"_s},
        {u"повешенный"_s, u"hanged_man"_s},
        {u"смерть"_s, u"death"_s},
        {u"умеренность"_s, u"temperance"_s},
        {u"дьявол"_s, u"devil"_s},
        {u"башня"_s, u"tower"_s},
        {u"звезда"_s, u"star"_s},
        {u"луна"_s, u"moon"_s},
        {u"солнце"_s, u"sun"_s},
        {u"суд"_s, u"judgement"_s},
        {u"страшный суд"_s, u"judgement"_s},
        {u"мир"_s, u"world"_s},
    };
    for (const auto& [title, file] : names)
        QTest::newRow(qPrintable(title)) << title << file;

    // Case and outer whitespace are ignored: the title is matched as "колесо судьбы".
    QTest::newRow("capitals and surrounding spaces")
        << u"  Колесо Судьбы \t"_s << u"wheel_of_fortune"_s;
    QTest::newRow("title as the composed forecast writes it")
        << u"Верховная Жрица"_s << u"high_priestess"_s;
    QTest::newRow("е instead of ё") << u"Влюбленные"_s << u"lovers"_s;
    // A title that is not in the table gets the fool's picture. So "fool" is both a card's own
    // answer and the fallback, and the rows below use it to show what does not match.
    QTest::newRow("minor arcana") << u"Рыцарь кубков"_s << u"fool"_s;
    QTest::newRow("empty") << QString() << u"fool"_s;
    // Only outer spaces are forgiven; a doubled space inside makes the title unknown.
    QTest::newRow("inner spaces differ") << u"колесо  фортуны"_s << u"fool"_s;
    // The whole title has to match. A search for "мир" within the text would wrongly give "world".
    QTest::newRow("name inside a longer title") << u"Мир и покой"_s << u"fool"_s;
}

void TestTarotPicture::pictureForTitle() {
    QFETCH(QString, title);
    QFETCH(QString, file);
    QCOMPARE(tarotPictureFile(title), file);
    // The path is relative and has no leading slash, so callers can join it to a root folder:
    // "маг" gives assets/mirava/tarot/magician.webp.
    QCOMPARE(tarotPicturePath(title), u"assets/mirava/tarot/"_s + file + u".webp"_s);
}

// The 22 major arcana each have a picture of their own among the installed ones.
void TestTarotPicture::everyPictureIsInstalled() {
    // One title per card. Adding a synonym would repeat a path, and the count at the end would no
    // longer equal the number of titles.
    const QStringList titles{
        u"шут"_s,        u"маг"_s,       u"жрица"_s,          u"императрица"_s,
        u"император"_s,  u"жрец"_s,      u"влюблённые"_s,     u"колесница"_s,
        u"сила"_s,       u"отшельник"_s, u"колесо фортуны"_s, u"справедливость"_s,
        u"повешенный"_s, u"смерть"_s,    u"умеренность"_s,    u"дьявол"_s,
        u"башня"_s,      u"звезда"_s,    u"луна"_s,           u"солнце"_s,
        u"суд"_s,        u"мир"_s,
    };
    // The test environment has to set this variable. If it is unset, QDir falls back to the
    // current directory and the files are found only when the test is started from the source
    // root.
    const QDir root(qEnvironmentVariable("MIRAVA_SOURCE_DIR"));
    QSet<QString> paths;
    for (const QString& title : titles) {
        const QString path = tarotPicturePath(title);
        QVERIFY2(QFileInfo::exists(root.filePath(path)), qPrintable(path));
        paths.insert(path);
    }
    // Distinct paths are counted because existence alone proves too little: a title missing from
    // the table would get the fool's picture, which exists, but the set would then hold 21 paths.
    QCOMPARE(paths.size(), 22);
}

QTEST_GUILESS_MAIN(TestTarotPicture)
#include "tst_tarot_picture.moc"
