// Fonts, icons and the application theme: the bundled fonts load from the
// resources, every Icon is a bundled SVG drawn sharp in one colour at any pixel
// ratio, and applyApplicationTheme() sets the palette, default font, style
// sheet and locale.

#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_style.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QSvgRenderer>
#include <QTest>

using namespace mirava;
using namespace mirava::theme;
using namespace Qt::StringLiterals;

class TestThemeResources : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(registerApplicationFonts());
        QVERIFY(registerApplicationFonts()); // a second call is harmless
    }

    void fontFamiliesAreRegistered() {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(QString::fromLatin1(kManropeFamily)));
    }

    void manropeWeights_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("resolvedWeight");
        QTest::addColumn<QString>("styleName");
        QTest::newRow("regular") << int(QFont::Normal) << int(QFont::Normal)
                                 << QStringLiteral("Regular");
        QTest::newRow("medium") << int(QFont::Medium) << int(QFont::Medium)
                                << QStringLiteral("Medium");
        QTest::newRow("semibold") << int(QFont::DemiBold) << int(QFont::DemiBold)
                                  << QStringLiteral("SemiBold");
        QTest::newRow("bold") << int(QFont::Bold) << int(QFont::Bold) << QStringLiteral("Bold");
        QTest::newRow("extrabold")
            << int(QFont::ExtraBold) << int(QFont::ExtraBold) << QStringLiteral("ExtraBold");
        QTest::newRow("light falls back")
            << int(QFont::Light) << int(QFont::Normal) << QStringLiteral("Regular");
        QTest::newRow("black falls back")
            << int(QFont::Black) << int(QFont::ExtraBold) << QStringLiteral("ExtraBold");
    }

    void manropeWeights() {
        QFETCH(int, weight);
        QFETCH(int, resolvedWeight);
        QFETCH(QString, styleName);
        const QFont font = manropeFont(15.6, static_cast<QFont::Weight>(weight));
        QCOMPARE(font.pixelSize(), 16);
        QCOMPARE(font.weight(), resolvedWeight);
        const QFontInfo info(font);
        QCOMPARE(info.family(), QString::fromLatin1(kManropeFamily));
        QCOMPARE(info.styleName(), styleName);
        QCOMPARE(info.pixelSize(), 16);
    }

    void textStyles() {
        QCOMPARE(textStyleFont(TextStyle::BodyMedium).pixelSize(), 14);
        QCOMPARE(textStyleFont(TextStyle::LabelLarge).weight(), int(QFont::Medium));
        QCOMPARE(textStyleFont(TextStyle::DisplayLarge).pixelSize(), 57);
    }

    void iconIsInkedSvg_data() {
        QTest::addColumn<Icon>("icon");
        for (Icon icon : allIcons())
            QTest::newRow(qPrintable(iconName(icon))) << icon;
    }

    // Each icon's file is a valid bundled SVG, and drawn it covers part of
    // its square in exactly the colour asked for (no trace of the file's own
    // black, no empty picture).
    void iconIsInkedSvg() {
        QFETCH(Icon, icon);
        QVERIFY2(QFile::exists(iconResourcePath(icon)), qPrintable(iconResourcePath(icon)));
        QVERIFY(QSvgRenderer(iconResourcePath(icon)).isValid());
        const QColor ink(0x2E, 0x7D, 0x5B);
        const QImage image =
            iconPixmap(icon, ink, 24, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(24, 24));
        int solid = 0;
        int clear = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    ++solid;
                    QCOMPARE(pixel.rgb(), ink.rgb());
                } else if (pixel.alpha() == 0) {
                    ++clear;
                }
            }
        }
        QVERIFY2(solid >= 10, qPrintable(QString::number(solid)));
        QVERIFY2(clear >= 100, qPrintable(QString::number(clear)));
    }

    // No two icons share a file or a picture: a wrong name in the table
    // would show the same symbol for two meanings.
    void iconsAreDistinct() {
        QSet<QString> paths;
        QSet<QByteArray> pictures;
        for (Icon icon : allIcons()) {
            const QString path = iconResourcePath(icon);
            QVERIFY2(!paths.contains(path), qPrintable(iconName(icon)));
            paths.insert(path);
            const QImage image = iconPixmap(icon, Qt::black, 24, 1.0).toImage();
            const QByteArray bits(reinterpret_cast<const char*>(image.constBits()),
                                  image.sizeInBytes());
            QVERIFY2(!pictures.contains(bits), qPrintable(iconName(icon)));
            pictures.insert(bits);
        }
    }

    void outlinedAndFilledPairs_data() {
        QTest::addColumn<Icon>("outlined");
        QTest::addColumn<Icon>("filled");
        QTest::newRow("sparkles") << Icon::Sparkles << Icon::SparklesFilled;
        QTest::newRow("water drop") << Icon::WaterDrop << Icon::WaterDropFilled;
        QTest::newRow("briefcase") << Icon::Briefcase << Icon::BriefcaseFilled;
        QTest::newRow("shield") << Icon::Shield << Icon::ShieldFilled;
        QTest::newRow("chat bubble") << Icon::ChatBubble << Icon::ChatBubbleFilled;
        QTest::newRow("heart") << Icon::HeartOutline << Icon::HeartFilled;
    }

    // The outlined icon of a pair comes from the package's outlined folder,
    // is a variant of the same symbol as the filled one and carries less ink
    // (some outlined files are solid and have a separate outline variant).
    void outlinedAndFilledPairs() {
        QFETCH(Icon, outlined);
        QFETCH(Icon, filled);
        const QString outlinedPath = iconResourcePath(outlined);
        const QString filledPath = iconResourcePath(filled);
        QVERIFY(outlinedPath.startsWith(QStringLiteral(":/icons/outlined/")));
        QVERIFY(filledPath.startsWith(QStringLiteral(":/icons/filled/")));
        QVERIFY(QFileInfo(outlinedPath).baseName().startsWith(QFileInfo(filledPath).baseName()));
        const auto ink = [](Icon icon) {
            const QImage image = iconPixmap(icon, Qt::black, 48, 1.0)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            qint64 sum = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    sum += image.pixelColor(x, y).alpha();
            }
            return sum;
        };
        QVERIFY(ink(outlined) < ink(filled));
    }

    void makeIconIsSharpAtAnyRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.25x") << 1.25;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }

    // The icon asked for at a pixel ratio is drawn from the SVG at that many
    // device pixels, not scaled up from a smaller bitmap: both its pixmap and
    // what it paints into a high-density image match a direct rendering.
    void makeIconIsSharpAtAnyRatio() {
        QFETCH(qreal, ratio);
        const QColor red(0xC0, 0x10, 0x20);
        const QIcon icon = makeIcon(Icon::WaterDropFilled, red, 24);
        QVERIFY(!icon.isNull());
        const int side = qRound(24 * ratio);
        const QImage direct = iconPixmap(Icon::WaterDropFilled, red, 24, ratio)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(direct.size(), QSize(side, side));

        const QPixmap fromIcon = icon.pixmap(QSize(24, 24), ratio);
        QCOMPARE(fromIcon.devicePixelRatio(), ratio);
        QCOMPARE(fromIcon.size(), QSize(side, side));
        QCOMPARE(fromIcon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), direct);

        QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            icon.paint(&painter, QRect(0, 0, 24, 24));
        }
        canvas.setDevicePixelRatio(ratio);
        QCOMPARE(canvas, direct);

        // The drop's body is solid colour; the corners are clear.
        const QColor centre = direct.pixelColor(side / 2, side * 5 / 8);
        QCOMPARE(centre.alpha(), 255);
        QCOMPARE(centre.rgb(), red.rgb());
        QCOMPARE(direct.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(direct.pixelColor(side - 1, side - 1).alpha(), 0);
    }

    void disabledIconIsFaded() {
        const QColor red(0xC0, 0x10, 0x20);
        const QIcon icon = makeIcon(Icon::WaterDropFilled, red, 24);
        const QImage disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        const QColor centre = disabled.pixelColor(12, 15);
        QVERIFY2(qAbs(centre.alpha() - 97) <= 1, qPrintable(QString::number(centre.alpha())));
        QCOMPARE(centre.red(), red.red());
    }

    void applicationTheme() {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        applyApplicationTheme(*app);

        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(QLocale().territory(), QLocale::Russia);

        const QPalette palette = QApplication::palette();
        QCOMPARE(palette.color(QPalette::Window).rgba(), 0xFFF6F2EDu);
        QCOMPARE(palette.color(QPalette::Base).rgba(), 0xFFF6F2EDu);
        QCOMPARE(palette.color(QPalette::WindowText).rgba(), 0xFF171717u);
        QCOMPARE(palette.color(QPalette::Text).rgba(), 0xFF171717u);
        QCOMPARE(palette.color(QPalette::Highlight).rgba(), scheme().primary);
        QCOMPARE(palette.color(QPalette::HighlightedText).rgba(), scheme().onPrimary);

        QCOMPARE(QApplication::font().family(), QString::fromLatin1(kManropeFamily));
        QCOMPARE(QApplication::font().pixelSize(), 14);
        // The looks are painted in code: no style sheet to parse at start.
        QVERIFY(app->styleSheet().isEmpty());
        QVERIFY(qobject_cast<MiravaStyle*>(QApplication::style()));

        QPushButton filled(QStringLiteral("Сохранить"));
        filled.ensurePolished();
        QCOMPARE(filled.sizeHint().height(), 40);
        QPushButton text(QStringLiteral("Отмена"));
        text.setProperty(kButtonVariantProperty, QStringLiteral("text"));
        text.ensurePolished();
        QCOMPARE(text.sizeHint().height(), 40);
        QLineEdit edit;
        edit.ensurePolished();
        QCOMPARE(edit.sizeHint().height(), 40);
    }

    // Each button variant paints its container (or none) in the middle and
    // keeps its corners round; disabled buttons take the muted colours.
    void buttonVariantsPaintTheirColours_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("middle");
        const ColorScheme& s = scheme();
        const QColor disabledContainer =
            QColor::fromRgbF(0.88f * color(surface).redF() + 0.12f * color(s.onSurface).redF(),
                             0.88f * color(surface).greenF() + 0.12f * color(s.onSurface).greenF(),
                             0.88f * color(surface).blueF() + 0.12f * color(s.onSurface).blueF());
        QTest::newRow("filled") << QString() << true << color(s.primary);
        QTest::newRow("tonal") << u"tonal"_s << true << color(s.secondaryContainer);
        QTest::newRow("outlined") << u"outlined"_s << true << color(surface);
        QTest::newRow("text") << u"text"_s << true << color(surface);
        QTest::newRow("filled, disabled") << QString() << false << disabledContainer;
    }
    void buttonVariantsPaintTheirColours() {
        QFETCH(QString, variant);
        QFETCH(bool, enabled);
        QFETCH(QColor, middle);
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(200, 60);
        // No text: the middle of the button shows its container.
        auto* button = new QPushButton(&window);
        if (!variant.isEmpty())
            button->setProperty(kButtonVariantProperty, variant);
        button->setEnabled(enabled);
        button->setGeometry(10, 10, 180, 40);
        const QImage shot = window.grab().toImage();
        const QColor painted = shot.pixelColor(100, 30);
        QVERIFY2(qAbs(painted.red() - middle.red()) <= 2 &&
                     qAbs(painted.green() - middle.green()) <= 2 &&
                     qAbs(painted.blue() - middle.blue()) <= 2,
                 qPrintable(painted.name() + u" != "_s + middle.name()));
        // The fully rounded ends leave the corners to the window.
        QCOMPARE(shot.pixelColor(11, 11), color(surface));
        if (variant == u"outlined"_s)
            QCOMPARE(shot.pixelColor(100, 10), color(scheme().outline));
    }

    // Focus adds nothing to a button's own painting: the application-wide
    // ring shows keyboard focus, and a button focused by a click shows none.
    void focusedButtonPaintsAsUnfocused_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("filled") << QString();
        QTest::newRow("tonal") << u"tonal"_s;
        QTest::newRow("outlined") << u"outlined"_s;
        QTest::newRow("text") << u"text"_s;
    }
    void focusedButtonPaintsAsUnfocused() {
        QFETCH(QString, variant);
        QPushButton button(u"Сохранить"_s);
        if (!variant.isEmpty())
            button.setProperty(kButtonVariantProperty, variant);
        button.resize(160, 40);
        MiravaStyle style;
        const auto paint = [&button, &style](bool focused) {
            QStyleOptionButton option;
            option.initFrom(&button);
            option.text = button.text();
            // Focus that came with a key press: Fusion would frame it.
            option.state.setFlag(QStyle::State_HasFocus, focused);
            option.state.setFlag(QStyle::State_KeyboardFocusChange, focused);
            QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
            return image;
        };
        QCOMPARE(paint(true), paint(false));
    }

    // Scroll bars are slim: a handle at least 32 long that follows the value,
    // no arrows.
    void scrollBarIsSlim() {
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        bar.setPageStep(10);
        bar.resize(bar.sizeHint().width(), 300);
        QCOMPARE(bar.sizeHint().width(), 8);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 1000;
        option.pageStep = 10;
        option.sliderPosition = 0;
        QStyle* style = QApplication::style();
        const QRect top =
            style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QCOMPARE(top, QRect(0, 2, 8, 32));
        option.sliderPosition = 1000;
        const QRect bottom =
            style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QCOMPARE(bottom.bottom(), 297);
        QVERIFY(
            style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
                .isEmpty());
    }
};

QTEST_MAIN(TestThemeResources)
#include "tst_theme_resources.moc"
