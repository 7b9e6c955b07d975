// Fonts, icons and the application theme: the bundled fonts load from the
// resources, every Icon is a glyph of the icon font, and applyApplicationTheme()
// sets the palette, default font, style sheet and locale.

#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_style.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionSlider>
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
        QVERIFY(families.contains(QString::fromLatin1(kIconFamily)));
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

    void iconFontResolves() {
        const QFontInfo info(iconFont(24));
        QCOMPARE(info.family(), QString::fromLatin1(kIconFamily));
        QCOMPARE(info.pixelSize(), 24);
    }

    void iconGlyphInFont_data() {
        QTest::addColumn<Icon>("icon");
        for (Icon icon : allIcons())
            QTest::newRow(qPrintable(iconName(icon))) << icon;
    }

    void iconGlyphInFont() {
        QFETCH(Icon, icon);
        const char32_t codepoint = iconCodepoint(icon);
        QCOMPARE(iconGlyph(icon), QString::fromUcs4(&codepoint, 1));
        const QFont font = iconFont(24);
        QVERIFY(QFontMetrics(font).inFontUcs4(codepoint));
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), QString::fromLatin1(kIconFamily));
        QVERIFY(raw.supportsCharacter(codepoint));
        // The glyph has an outline (not an empty or .notdef box).
        const QList<quint32> glyphs = raw.glyphIndexesForString(iconGlyph(icon));
        QCOMPARE(glyphs.size(), 1);
        QVERIFY(glyphs.first() != 0);
        QVERIFY(!raw.pathForGlyph(glyphs.first()).isEmpty());
    }

    void iconsAreDistinct() {
        // Only the sparkles pair shares a glyph (the font has no outline sparkles).
        QSet<char32_t> seen;
        for (Icon icon : allIcons()) {
            if (icon == Icon::SparklesFilled)
                continue;
            QVERIFY2(!seen.contains(iconCodepoint(icon)), qPrintable(iconName(icon)));
            seen.insert(iconCodepoint(icon));
        }
        QCOMPARE(allIcons().size(), int(Icon::SystemUpdate) + 1);
    }

    void makeIconPaintsAt2x() {
        const QColor red(0xC0, 0x10, 0x20);
        const QIcon icon = makeIcon(Icon::WaterDropFilled, red, 24);
        QVERIFY(!icon.isNull());
        const QPixmap hiDpi = icon.pixmap(QSize(24, 24), 2.0);
        QCOMPARE(hiDpi.devicePixelRatio(), 2.0);
        QCOMPARE(hiDpi.size(), QSize(48, 48));
        const QImage image = hiDpi.toImage().convertToFormat(QImage::Format_ARGB32);
        // Centre of the drop is solid colour; the corners are transparent.
        const QColor centre = image.pixelColor(24, 30);
        QCOMPARE(centre.alpha(), 255);
        QCOMPARE(centre.rgb(), red.rgb());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(47, 47).alpha(), 0);
        const QPixmap normal = icon.pixmap(QSize(24, 24), 1.0);
        QCOMPARE(normal.size(), QSize(24, 24));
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
