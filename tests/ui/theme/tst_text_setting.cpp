// The type as drawn: texts that name a line height draw their lines that far
// apart (measured on the rendered pixels), and headlines and large numbers
// come out in the bundled serif's true medium face.

#include "kit/editorial.h"
#include "screens/compatibility/compatibility_detail.h"
#include "screens/look/look_detail.h"
#include "screens/today/astro_detail.h"
#include "screens/today/energy_badge.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QTest>
#include <memory>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

// Words of letters that sit on the baseline and reach no higher than the x
// height, so the bottom of each line's ink is its baseline.
const QString flatWords = u"оно ванна овен "_s.repeated(8).trimmed();

using MakeText = QWidget* (*)(const QString& text);

QWidget* compatibilityDetail(const QString& text) {
    return new CompatibilityDetail(u"СИЛЬНЫЕ СТОРОНЫ"_s, text);
}

QWidget* astroDetail(const QString& text) {
    return new AstroDetail(u"ЛЮБОВЬ"_s, text);
}

QWidget* lookDetail(const QString& text) {
    return new LookDetail(u"ТКАНИ"_s, text);
}

QWidget* headline(const QString& text) {
    return editorial(text, 30);
}

// The label inside `widget` that shows `text` (the widget itself when it is
// that label).
QLabel* textLabel(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->accessibleName() == text)
        return label;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->accessibleName() == text)
            return label;
    return nullptr;
}

// Whether row `y` of `image` holds a pixel that differs from the
// background (the top left pixel) by more than `threshold`.
bool rowInked(const QImage& image, int y, int threshold) {
    const QColor background = image.pixelColor(0, 0);
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        const int difference = qAbs(c.red() - background.red()) +
                               qAbs(c.green() - background.green()) +
                               qAbs(c.blue() - background.blue());
        if (difference > threshold)
            return true;
    }
    return false;
}

// The last row of each run of rows that hold clearly drawn ink.
QList<int> inkBottoms(const QImage& image) {
    const auto inked = [&](int y) { return rowInked(image, y, 200); };
    QList<int> bottoms;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool now = inked(y);
        if (previous && !now)
            bottoms.append(y - 1);
        previous = now;
    }
    if (previous)
        bottoms.append(image.height() - 1);
    return bottoms;
}

} // namespace

Q_DECLARE_METATYPE(MakeText)

class TestTextSetting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        theme::applyApplicationTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }

    void linesAreTheirLineHeightApart_data() {
        QTest::addColumn<MakeText>("make");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("lineHeight");
        QTest::newRow("compatibility detail") << &compatibilityDetail << 14 << 1.45;
        QTest::newRow("forecast detail") << &astroDetail << 14 << 1.45;
        QTest::newRow("look detail") << &lookDetail << 13 << 1.4;
        QTest::newRow("headline") << &headline << 30 << 1.08;
    }

    void linesAreTheirLineHeightApart() {
        QFETCH(MakeText, make);
        QFETCH(int, pixelSize);
        QFETCH(qreal, lineHeight);
        const std::unique_ptr<QWidget> widget(make(flatWords));
        constexpr int width = 240;
        widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                                          : widget->sizeHint().height());
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QLabel* label = textLabel(widget.get(), flatWords);
        QVERIFY(label);
        QCOMPARE(label->font().pixelSize(), pixelSize);

        const QList<int> baselines = inkBottoms(label->grab().toImage());
        QVERIFY2(baselines.size() >= 2, "the text should wrap onto two lines at least");
        const int distance = baselines[1] - baselines[0];
        QVERIFY2(qAbs(distance - pixelSize * lineHeight) <= 1.0,
                 qPrintable(u"baselines %1 px apart, expected %2 × %3"_s.arg(distance)
                                .arg(lineHeight)
                                .arg(pixelSize)));
    }

    // Tight lines let accents and descenders reach beyond their line; the
    // label keeps room for them, so the first and last rows stay blank.
    void glyphsBeyondTightLinesAreNotCut_data() {
        QTest::addColumn<MakeText>("make");
        QTest::addColumn<QString>("text");
        QTest::newRow("headline, one line") << &headline << u"Йошкар-Ола рядом"_s;
        QTest::newRow("headline, two lines") << &headline << u"Йошкар-Ола рядом, друзья у ручья"_s;
        QTest::newRow("compatibility detail") << &compatibilityDetail << u"Йод, друзья у ручья"_s;
    }

    void glyphsBeyondTightLinesAreNotCut() {
        QFETCH(MakeText, make);
        QFETCH(QString, text);
        const std::unique_ptr<QWidget> widget(make(text));
        constexpr int width = 240;
        widget->resize(width, widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                                          : widget->sizeHint().height());
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        QLabel* label = textLabel(widget.get(), text);
        QVERIFY(label);
        const QImage image = label->grab().toImage();
        QVERIFY(!rowInked(image, 0, 40));
        QVERIFY(!rowInked(image, image.height() - 1, 40));
    }

    void headlinesAndFiguresUseTheBundledSerif_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("pixelSize");
        const std::unique_ptr<EditorialLabel> pageTitle(editorial(u"Совместимость"_s));
        QTest::newRow("page title") << pageTitle->font() << 30;
        const std::unique_ptr<EditorialLabel> cardTitle(editorial(u"Луна в Раке"_s, 21));
        QTest::newRow("card title") << cardTitle->font() << 21;
        EnergyBadge energy;
        energy.setEnergy(72);
        QLabel* figure = nullptr;
        for (QLabel* label : energy.findChildren<QLabel*>())
            if (label->text() == energy.valueText())
                figure = label;
        QVERIFY(figure);
        QTest::newRow("energy figure") << figure->font() << 30;
        QTest::newRow("large number") << theme::serifFont(40) << 40;
    }

    void headlinesAndFiguresUseTheBundledSerif() {
        QFETCH(QFont, font);
        QFETCH(int, pixelSize);
        const QFontInfo info(font);
        QCOMPARE(info.family(), QString::fromLatin1(theme::kSerifFamily));
        QCOMPARE(info.weight(), 500);
        QCOMPARE(info.styleName(), u"Medium"_s);
        QCOMPARE(info.pixelSize(), pixelSize);
        // The face really drawn is the bundled file's medium one (no weight
        // made up from another face), and it has the Russian alphabet.
        const QRawFont raw = QRawFont::fromFont(font);
        QVERIFY(raw.isValid());
        QCOMPARE(raw.familyName(), QString::fromLatin1(theme::kSerifFamily));
        QCOMPARE(raw.weight(), 500);
        for (const QChar letter :
             u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№%"_s)
            QVERIFY2(raw.supportsCharacter(letter), qPrintable(QString(letter)));
    }
};

QTEST_MAIN(TestTextSetting)
#include "tst_text_setting.moc"
