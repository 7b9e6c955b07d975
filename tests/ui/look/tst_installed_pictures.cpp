/*
 * Checks that the pictures shipped with the application load and have the shape and resolution the
 * screens count on. An asset path is turned into a resource path by installedPicturePath and
 * loaded as a QImage, which is null when the file is absent or cannot be decoded. Null is
 * therefore ruled out before sizes are compared, since a null image has size 0 by 0 and would
 * satisfy the ratio checks.
 */
#include "look/bundled_reserve_looks.h"
#include "screens/look/installed_picture.h"

#include <QTest>

using namespace mirava;

namespace {

QImage installedPicture(const QString& assetPath) {
    return QImage(installedPicturePath(assetPath));
}

} // namespace

class TestInstalledPictures : public QObject {
    Q_OBJECT
private slots:
    void tarotPicturesAreTallAndSharp_data() {
        QTest::addColumn<QString>("file");
        const char* const files[] = {"fool",
                                     "magician",
                                     "high_priestess",
                                     "empress",
                                     "emperor",
                                     "hierophant",
                                     "lovers",
                                     "chariot",
                                     "strength",
                                     "hermit",
                                     "wheel_of_fortune",
                                     "justice",
                                     "hanged_man",
                                     "death",
                                     "temperance",
                                     "devil",
                                     "tower",
                                     "star",
                                     "moon",
                                     "sun",
                                     "judgement",
                                     "world"};
        for (const char* file : files) {
            // The file name doubles as the row name, so a failure names the card.
            QTest::newRow(file) << QString::fromLatin1(file);
        }
    }
    void tarotPicturesAreTallAndSharp() {
        QFETCH(QString, file);
        const QImage picture = installedPicture(QStringLiteral("assets/mirava/tarot/") + file +
                                                QStringLiteral(".webp"));
        QVERIFY(!picture.isNull());
        // Two to three, compared by multiplication to avoid rounding: 800 wide needs exactly 1200
        // tall.
        QCOMPARE(picture.width() * 3, picture.height() * 2);
        // Twice the widest tarot artwork of the default 480-wide window.
        QVERIFY(picture.width() >= 800);
    }

    void reserveLookPicturesAreWide() {
        for (const DailyLook& look : bundledReserveLooks()) {
            // Dereferenced unchecked, so every bundled look must have an asset path.
            const QImage picture = installedPicture(*look.assetPath);
            QVERIFY2(!picture.isNull(), qPrintable(*look.assetPath));
            // Three to two, exact again: the smallest width that passes both checks is 882, with a
            // height of 588.
            QCOMPARE(picture.width() * 2, picture.height() * 3);
            QVERIFY(picture.width() >= 880);
        }
    }

    void logoIsThere() {
        const QImage logo = installedPicture(QStringLiteral("assets/mirava/logo.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.width(), logo.height());
        QVERIFY(logo.width() >= 104);
        // Pins the mapping itself: the path is kept and gets the Qt resource prefix.
        QCOMPARE(installedPicturePath(QStringLiteral("assets/mirava/logo.png")),
                 QStringLiteral(":/assets/mirava/logo.png"));
    }

    void missingPictureIsNull() {
        // Shows that a wrong path gives a null image, which the other tests rely on to notice a
        // missing file.
        QVERIFY(installedPicture(QStringLiteral("assets/mirava/daily_looks/none.webp")).isNull());
    }
};

QTEST_MAIN(TestInstalledPictures)
#include "tst_installed_pictures.moc"
