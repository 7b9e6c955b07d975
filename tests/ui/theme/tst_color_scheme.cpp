// The HCT conversions, tonal palettes and the light tonal spot scheme against
// the reference vectors in tests/data/material3_scheme_vectors.json (made with
// material-color-utilities 0.4.0), plus the application's scheme().

#include "theme/color_scheme.h"
#include "theme/hct.h"
#include "theme/mirava_theme.h"
#include "theme/tonal_palette.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>
#include <utility>

using namespace mirava;

namespace {

// Absolute tolerance for hue, chroma and tone alike; packed colours are compared exactly instead.
constexpr double kTolerance = 1e-6;

// Ties a role's key in the JSON file to the field holding it, so that loops can reach any listed
// field of a scheme by index.
struct Role {
    const char* name;
    Argb ColorScheme::*member;
};

// Key and field come from the same word, so the two cannot drift apart. The word has to match the
// key in the vectors file exactly.
#define MIRAVA_ROLE(name)                                                                          \
    Role {                                                                                         \
#name, &ColorScheme::name                                                                  \
    }
// The position in this table is the value of the "role" test column. A field added to ColorScheme
// is checked only once it is listed here, and schemeRoles_data() fails if the count differs from
// the file's.
const Role kRoles[] = {
    MIRAVA_ROLE(primary),
    MIRAVA_ROLE(onPrimary),
    MIRAVA_ROLE(primaryContainer),
    MIRAVA_ROLE(onPrimaryContainer),
    MIRAVA_ROLE(inversePrimary),
    MIRAVA_ROLE(primaryFixed),
    MIRAVA_ROLE(primaryFixedDim),
    MIRAVA_ROLE(onPrimaryFixed),
    MIRAVA_ROLE(onPrimaryFixedVariant),
    MIRAVA_ROLE(secondary),
    MIRAVA_ROLE(onSecondary),
    MIRAVA_ROLE(secondaryContainer),
    MIRAVA_ROLE(onSecondaryContainer),
    MIRAVA_ROLE(secondaryFixed),
    MIRAVA_ROLE(secondaryFixedDim),
    MIRAVA_ROLE(onSecondaryFixed),
    MIRAVA_ROLE(onSecondaryFixedVariant),
    MIRAVA_ROLE(tertiary),
    MIRAVA_ROLE(onTertiary),
    MIRAVA_ROLE(tertiaryContainer),
    MIRAVA_ROLE(onTertiaryContainer),
    MIRAVA_ROLE(tertiaryFixed),
    MIRAVA_ROLE(tertiaryFixedDim),
    MIRAVA_ROLE(onTertiaryFixed),
    MIRAVA_ROLE(onTertiaryFixedVariant),
    MIRAVA_ROLE(error),
    MIRAVA_ROLE(onError),
    MIRAVA_ROLE(errorContainer),
    MIRAVA_ROLE(onErrorContainer),
    MIRAVA_ROLE(background),
    MIRAVA_ROLE(onBackground),
    MIRAVA_ROLE(surface),
    MIRAVA_ROLE(onSurface),
    MIRAVA_ROLE(surfaceVariant),
    MIRAVA_ROLE(onSurfaceVariant),
    MIRAVA_ROLE(surfaceDim),
    MIRAVA_ROLE(surfaceBright),
    MIRAVA_ROLE(surfaceContainerLowest),
    MIRAVA_ROLE(surfaceContainerLow),
    MIRAVA_ROLE(surfaceContainer),
    MIRAVA_ROLE(surfaceContainerHigh),
    MIRAVA_ROLE(surfaceContainerHighest),
    MIRAVA_ROLE(inverseSurface),
    MIRAVA_ROLE(inverseOnSurface),
    MIRAVA_ROLE(outline),
    MIRAVA_ROLE(outlineVariant),
    MIRAVA_ROLE(shadow),
    MIRAVA_ROLE(scrim),
    MIRAVA_ROLE(surfaceTint),
};
#undef MIRAVA_ROLE

// Used both as keys into the vectors file and as arguments for paletteByName(), which ends the run
// on a name it does not know.
const char* const kPaletteNames[] = {"primary", "secondary",      "tertiary",
                                     "neutral", "neutralVariant", "error"};

// Returns a reference into p, so the set of palettes has to outlive its use. A temporary set will
// do only within a single expression.
const TonalPalette& paletteByName(const TonalSpotPalettes& p, const QString& name) {
    if (name == u"primary")
        return p.primary;
    if (name == u"secondary")
        return p.secondary;
    if (name == u"tertiary")
        return p.tertiary;
    if (name == u"neutral")
        return p.neutral;
    if (name == u"neutralVariant")
        return p.neutralVariant;
    if (name == u"error")
        return p.error;
    // Does not return, which is why the function needs no fallback palette.
    qFatal("unknown palette %s", qPrintable(name));
}

// Reads a colour written as a string such as "0xFF8D4A5A". A missing key gives an empty string,
// which fails to parse and ends the run, so a gap in the vectors cannot pass as colour 0.
Argb parseArgb(const QJsonValue& value) {
    bool ok = false;
    const Argb argb = value.toString().toUInt(&ok, 16); // accepts the 0x prefix
    if (!ok)
        qFatal("not an ARGB string: %s", qPrintable(value.toString()));
    return argb;
}

// Colours are compared through this text so that a failure prints them readably. Upper-casing also
// affects the prefix, which is then put back: "0xff8d4a5a" becomes "0XFF8D4A5A" and then
// "0xFF8D4A5A". Leading zeros are kept, so the result has eight digits.
QString hex(Argb argb) {
    return QStringLiteral("0x%1")
        .arg(argb, 8, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QStringLiteral("0X"), QStringLiteral("0x"));
}

// False when either value is NaN, so a broken conversion fails the check.
bool near(double a, double b) {
    return std::abs(a - b) <= kTolerance;
}

} // namespace

// The vectors are loaded once, the _data functions turn them into rows, and each test recomputes
// one row's values. The slots named hctFromArgb and argbFromHct hide the library functions of the
// same name, so calls inside the class need the mirava:: prefix.
class TestColorScheme : public QObject {
    Q_OBJECT

private:
    // Filled by initTestCase(), which Qt Test runs before the data functions; if it fails, the
    // tests are not run.
    QJsonObject m_vectors;

    QJsonArray seeds() const { return m_vectors.value(u"seeds").toArray(); }

private slots:
    void initTestCase() {
        // The vectors are read from the source tree, so the environment has to name its root.
        const QByteArray source = qgetenv("MIRAVA_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "MIRAVA_SOURCE_DIR is not set");
        QFile file(QString::fromLocal8Bit(source) +
                   QStringLiteral("/tests/data/material3_scheme_vectors.json"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        m_vectors = doc.object();
        // The expected numbers belong to one library version; vectors made with another stop here
        // instead of failing row by row.
        QCOMPARE(m_vectors.value(u"library").toObject().value(u"version").toString(),
                 QStringLiteral("0.4.0"));
        // schemeRoles_data() relies on this count for its total.
        QCOMPARE(seeds().size(), 7);
    }

    void viewingConditions() {
        const QJsonObject d =
            m_vectors.value(u"viewingConditions").toObject().value(u"derived").toObject();
        const ViewingConditions& vc = defaultViewingConditions();
        // The names are the JSON keys under "derived".
        const std::pair<const char*, double> values[] = {
            {"n", vc.n},   {"aw", vc.aw}, {"nbb", vc.nbb},       {"ncb", vc.ncb}, {"c", vc.c},
            {"nc", vc.nc}, {"fl", vc.fl}, {"fLRoot", vc.fLRoot}, {"z", vc.z},
        };
        for (const auto& [key, value] : values) {
            const double expected = d.value(QLatin1String(key)).toDouble();
            // Much tighter than kTolerance. The message prints 17 significant digits, enough to
            // tell any two different doubles apart.
            QVERIFY2(std::abs(value - expected) <= 1e-12,
                     qPrintable(QStringLiteral("%1: %2 vs %3")
                                    .arg(QLatin1String(key))
                                    .arg(value, 0, 'g', 17)
                                    .arg(expected, 0, 'g', 17)));
        }
        // Stored as an array of three, so it is compared element by element rather than through
        // the table above.
        const QJsonArray rgbD = d.value(u"rgbD").toArray();
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::abs(vc.rgbD[static_cast<size_t>(i)] - rgbD.at(i).toDouble()) <= 1e-12);
    }

    void hctFromArgb_data() {
        QTest::addColumn<Argb>("argb");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("tone");
        // Each row is named after its colour, so a failure names the input.
        for (const QJsonValue& v : m_vectors.value(u"hctFromArgb").toArray()) {
            const QJsonObject o = v.toObject();
            QTest::newRow(qPrintable(o.value(u"argb").toString()))
                << parseArgb(o.value(u"argb")) << o.value(u"hue").toDouble()
                << o.value(u"chroma").toDouble() << o.value(u"tone").toDouble();
        }
        // The seeds' HCT too.
        for (const QJsonValue& v : seeds()) {
            const QJsonObject o = v.toObject();
            const QJsonObject hct = o.value(u"seedHct").toObject();
            QTest::addRow("seed %s", qPrintable(o.value(u"seed").toString()))
                << parseArgb(o.value(u"seed")) << hct.value(u"hue").toDouble()
                << hct.value(u"chroma").toDouble() << hct.value(u"tone").toDouble();
        }
    }

    void hctFromArgb() {
        QFETCH(Argb, argb);
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, tone);
        const Hct hct = mirava::hctFromArgb(argb);
        QVERIFY2(near(hct.hue, hue), qPrintable(QString::number(hct.hue, 'g', 17)));
        QVERIFY2(near(hct.chroma, chroma), qPrintable(QString::number(hct.chroma, 'g', 17)));
        QVERIFY2(near(hct.tone, tone), qPrintable(QString::number(hct.tone, 'g', 17)));
        // Tone is also computed directly from the colour, without the rest of the HCT conversion,
        // and both ways have to agree.
        QVERIFY(near(color::lstarFromArgb(argb), tone));
    }

    void argbFromHct_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("tone");
        QTest::addColumn<Argb>("expected");
        QTest::addColumn<double>("resultHue");
        QTest::addColumn<double>("resultChroma");
        QTest::addColumn<double>("resultTone");
        for (const QJsonValue& v : m_vectors.value(u"argbFromHct").toArray()) {
            const QJsonObject o = v.toObject();
            const QJsonObject r = o.value(u"resultHct").toObject();
            // The note and the solver path in the row name show which branch of the solver a
            // failure belongs to.
            QTest::addRow("%s (%s)", qPrintable(o.value(u"note").toString()),
                          qPrintable(o.value(u"solverPath").toString()))
                << o.value(u"hue").toDouble() << o.value(u"chroma").toDouble()
                << o.value(u"tone").toDouble() << parseArgb(o.value(u"argb"))
                << r.value(u"hue").toDouble() << r.value(u"chroma").toDouble()
                << r.value(u"tone").toDouble();
        }
    }

    void argbFromHct() {
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, tone);
        QFETCH(Argb, expected);
        QFETCH(double, resultHue);
        QFETCH(double, resultChroma);
        QFETCH(double, resultTone);
        const Argb argb = mirava::argbFromHct(hue, chroma, tone);
        QCOMPARE(hex(argb), hex(expected));
        // The colour found need not have exactly the hue, chroma and tone asked for, since
        // channels are whole numbers and not every chroma can be displayed. The way back is
        // therefore compared with the file's measured result, not with the request.
        const Hct result = mirava::hctFromArgb(argb);
        QVERIFY(near(result.hue, resultHue));
        QVERIFY(near(result.chroma, resultChroma));
        QVERIFY(near(result.tone, resultTone));
    }

    void yellowTone99_data() {
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<bool>("inYellowBand");
        QTest::addColumn<Argb>("tone98");
        QTest::addColumn<Argb>("tone99");
        QTest::addColumn<Argb>("tone100");
        QTest::addColumn<Argb>("plainHctTone99");
        // Rows lie inside and outside the yellow band as flagged by the file; "plainHctTone99" is
        // the colour solved directly, without a palette.
        for (const QJsonValue& v : m_vectors.value(u"paletteTone99YellowBand").toArray()) {
            const QJsonObject o = v.toObject();
            QTest::addRow("hue %s", qPrintable(QString::number(o.value(u"hue").toDouble())))
                << o.value(u"hue").toDouble() << o.value(u"chroma").toDouble()
                << o.value(u"inYellowBand").toBool() << parseArgb(o.value(u"tone98"))
                << parseArgb(o.value(u"tone99")) << parseArgb(o.value(u"tone100"))
                << parseArgb(o.value(u"plainHctTone99"));
        }
    }

    void yellowTone99() {
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(bool, inYellowBand);
        QFETCH(Argb, tone98);
        QFETCH(Argb, tone99);
        QFETCH(Argb, tone100);
        QFETCH(Argb, plainHctTone99);
        const TonalPalette palette(hue, chroma);
        QCOMPARE(hex(palette.tone(98)), hex(tone98));
        QCOMPARE(hex(palette.tone(99)), hex(tone99));
        QCOMPARE(hex(palette.tone(100)), hex(tone100));
        // The direct conversion gets the same hue and chroma but no palette, so it serves as the
        // baseline for the comparison below.
        QCOMPARE(hex(mirava::argbFromHct(hue, chroma, 99)), hex(plainHctTone99));
        // Outside the band the right side is false, so the palette has to give the plain colour.
        // Inside it, the palette has to differ exactly where the reference colours do; a band hue
        // whose two references coincide still expects equality.
        QCOMPARE(palette.tone(99) != plainHctTone99, inYellowBand && tone99 != plainHctTone99);
    }

    void paletteTones_data() {
        QTest::addColumn<Argb>("seed");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<int>("tone");
        QTest::addColumn<Argb>("expected");
        for (const QJsonValue& v : seeds()) {
            const QJsonObject o = v.toObject();
            const QJsonObject palettes = o.value(u"palettes").toObject();
            // These counts keep a shortened file from quietly dropping rows: 7 seeds, 6 palettes
            // and 14 tones make 588.
            QCOMPARE(palettes.size(), 6);
            for (const char* name : kPaletteNames) {
                const QJsonObject tones =
                    palettes.value(QLatin1String(name)).toObject().value(u"tones").toObject();
                QCOMPARE(tones.size(), 14);
                // The keys are tones written as text, so "100" may come before "20". The order is
                // harmless, as each row carries its own tone.
                for (auto it = tones.begin(); it != tones.end(); ++it) {
                    QTest::addRow("%s %s %s", qPrintable(o.value(u"seed").toString()), name,
                                  qPrintable(it.key()))
                        << parseArgb(o.value(u"seed")) << QString::fromLatin1(name)
                        << it.key().toInt() << parseArgb(it.value());
                }
            }
        }
    }

    void paletteTones() {
        QFETCH(Argb, seed);
        QFETCH(QString, palette);
        QFETCH(int, tone);
        QFETCH(Argb, expected);
        // Rebuilt from the seed for each row, so the whole path from seed to tone is tested and
        // rows stay independent.
        const TonalSpotPalettes palettes = tonalSpotPalettes(seed);
        QCOMPARE(hex(paletteByName(palettes, palette).tone(tone)), hex(expected));
    }

    void paletteMetadata_data() {
        QTest::addColumn<Argb>("seed");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QJsonObject>("data");
        QTest::addColumn<Argb>("keyColorRole");
        for (const QJsonValue& v : seeds()) {
            const QJsonObject o = v.toObject();
            const QJsonObject palettes = o.value(u"palettes").toObject();
            const QJsonObject scheme = o.value(u"scheme").toObject();
            // The scheme keeps each key colour under the palette's name plus a suffix, such as
            // "neutralVariantPaletteKeyColor". Seven seeds and six palettes make 42 rows.
            for (const char* name : kPaletteNames) {
                QTest::addRow("%s %s", qPrintable(o.value(u"seed").toString()), name)
                    << parseArgb(o.value(u"seed")) << QString::fromLatin1(name)
                    << palettes.value(QLatin1String(name)).toObject()
                    << parseArgb(
                           scheme.value(QLatin1String(name) + QStringLiteral("PaletteKeyColor")));
            }
        }
    }

    // Hue, chroma and key colour of each palette.
    void paletteMetadata() {
        QFETCH(Argb, seed);
        QFETCH(QString, palette);
        QFETCH(QJsonObject, data);
        QFETCH(Argb, keyColorRole);
        // Has to stay a named variable: p below refers into it until the end of the test.
        const TonalSpotPalettes palettes = tonalSpotPalettes(seed);
        const TonalPalette& p = paletteByName(palettes, palette);
        QVERIFY(near(p.hue(), data.value(u"hue").toDouble()));
        QVERIFY(near(p.chroma(), data.value(u"chroma").toDouble()));

        const QJsonObject key = data.value(u"keyColor").toObject();
        const Hct keyColor = p.keyColor();
        // The packed colour has to match exactly, while the hue, chroma and tone below may differ
        // by kTolerance.
        QCOMPARE(hex(mirava::argbFromHct(keyColor)), hex(parseArgb(key.value(u"argb"))));
        QVERIFY(near(keyColor.hue, key.value(u"hue").toDouble()));
        QVERIFY(near(keyColor.chroma, key.value(u"chroma").toDouble()));
        QVERIFY(near(keyColor.tone, key.value(u"tone").toDouble()));
        // The scheme's "…PaletteKeyColor" role re-solves the palette at the key
        // colour's measured tone.
        QCOMPARE(hex(mirava::argbFromHct(p.hue(), p.chroma(), keyColor.tone)), hex(keyColorRole));
    }

    void schemeRoles_data() {
        QTest::addColumn<Argb>("seed");
        QTest::addColumn<int>("role");
        QTest::addColumn<Argb>("expected");
        QTest::addColumn<QString>("palette");
        QTest::addColumn<double>("tone");
        // Counts the rows added, so that the total at the end can show that none were skipped.
        int checked = 0;
        for (const QJsonValue& v : seeds()) {
            const QJsonObject o = v.toObject();
            const QJsonObject scheme = o.value(u"scheme").toObject();
            const QJsonObject roleTones = o.value(u"roleTones").toObject();
            // The row carries the table index, a plain int, because a pointer to member is no
            // ready-made column type.
            for (int i = 0; i < int(std::size(kRoles)); ++i) {
                const QLatin1String name(kRoles[i].name);
                // Together with the count below this works in both directions: each listed role is
                // in the file, and equal totals leave no room for a role in the file that the
                // table lacks.
                QVERIFY2(scheme.contains(name), kRoles[i].name);
                const QJsonObject rt = roleTones.value(name).toObject();
                QTest::addRow("%s %s", qPrintable(o.value(u"seed").toString()), kRoles[i].name)
                    << parseArgb(o.value(u"seed")) << i << parseArgb(scheme.value(name))
                    << rt.value(u"palette").toString() << rt.value(u"tone").toDouble();
                ++checked;
            }
            // Every role in the file other than the key colours is a struct member.
            int nonKeyRoles = 0;
            // Key colours are left out because paletteMetadata() checks them and the table does
            // not list them.
            for (auto it = scheme.begin(); it != scheme.end(); ++it)
                nonKeyRoles += it.key().endsWith(u"PaletteKeyColor") ? 0 : 1;
            QCOMPARE(nonKeyRoles, int(std::size(kRoles)));
        }
        // Also fails when the seed list is empty, since the loop would then add nothing.
        QCOMPARE(checked, 7 * int(std::size(kRoles)));
    }

    void schemeRoles() {
        QFETCH(Argb, seed);
        QFETCH(int, role);
        QFETCH(Argb, expected);
        QFETCH(QString, palette);
        QFETCH(double, tone);
        // Each expected colour is reached in two ways: as a field of the finished scheme, and from
        // the palette and tone the file names for the role. A failure of only one shows whether
        // the role's assignment or the palette is off.
        const ColorScheme scheme = lightTonalSpotScheme(seed);
        // The index and the dot bind before the member pointer operator, so this reads the field
        // that the table entry points to.
        QCOMPARE(hex(scheme.*kRoles[role].member), hex(expected));
        // And the role is that palette's colour at that tone.
        QCOMPARE(hex(paletteByName(tonalSpotPalettes(seed), palette).tone(tone)), hex(expected));
    }

    void contrastOfTones() {
        // The ratios are given to two decimals, hence the tolerance. Tone 40 has a luminance of
        // about 0.1125 and tone 87 about 0.7001, so the ratio is 0.7501 / 0.1625, or 4.62. Here
        // the darker tone comes first and in the last check the lighter one, so the order must not
        // matter.
        QVERIFY(std::abs(color::contrastRatioOfTones(40, 87) - 4.62) < 0.01);
        QVERIFY(std::abs(color::contrastRatioOfTones(50, 87) - 3.20) < 0.01);
        QVERIFY(std::abs(color::contrastRatioOfTones(100, 40) - 6.46) < 0.01);
    }

    void applicationScheme() {
        const ColorScheme& s = theme::scheme();
        // The application's surface is pinned to a fixed colour, apart from what the seed gives.
        QCOMPARE(hex(s.surface), hex(0xFFF6F2ED));
        // Each call has to return the same object, so callers may keep the reference.
        QCOMPARE(&s, &theme::scheme());
        // Everything else stays as computed from the seed.
        ColorScheme computed = lightTonalSpotScheme(theme::seed);
        // Pins a colour derived from the seed, so a changed seed is noticed here even if the
        // application's scheme changes along with it.
        QCOMPARE(hex(computed.primary), hex(0xFF8D4A5A));
        // The application's surface colour must not carry over to the background.
        QCOMPARE(hex(s.background), hex(computed.background));
        // With the one permitted difference copied across, the loop can compare the whole table
        // without an exception for surface.
        computed.surface = s.surface;
        for (const Role& r : kRoles)
            QCOMPARE(hex(s.*r.member), hex(computed.*r.member));
    }
};

// Starts only a QCoreApplication, so the colour code under test, theme::scheme() included, has to
// work without a GUI application.
QTEST_GUILESS_MAIN(TestColorScheme)
#include "tst_color_scheme.moc"
