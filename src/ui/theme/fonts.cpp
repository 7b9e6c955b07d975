#include "theme/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>
#include <cmath>

// Resources of a static library are not registered automatically; this must be
// called from outside any namespace.
static void initFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace mirava::theme {

namespace {

Q_LOGGING_CATEGORY(lcFonts, "mirava.ui.fonts")

// Adds a bundled face from its bytes where they lie in the program: Qt keeps
// the data of a font added from memory and hands it to FreeType as it is,
// while a font added by its resource path is copied into memory twice (to
// register it, and again when its first glyph is drawn). The faces are stored
// uncompressed for this.
int addBundledFont(const QString& path) {
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

bool addFonts() {
    initFontResources();
    static const char* const files[] = {
        ":/fonts/Manrope-Regular.ttf",   ":/fonts/Manrope-Medium.ttf",
        ":/fonts/Manrope-SemiBold.ttf",  ":/fonts/Manrope-Bold.ttf",
        ":/fonts/Manrope-ExtraBold.ttf", ":/fonts/NotoSerifDisplay-Medium.ttf",
    };
    bool ok = true;
    for (const char* file : files) {
        const int id = addBundledFont(QString::fromLatin1(file));
        if (id < 0) {
            qCWarning(lcFonts, "Could not add the font %s", file);
            ok = false;
        }
    }
    return ok;
}

QFont::Weight bundledWeight(QFont::Weight weight) {
    if (weight <= QFont::Normal)
        return QFont::Normal;
    if (weight <= QFont::Medium)
        return QFont::Medium;
    if (weight <= QFont::DemiBold)
        return QFont::DemiBold;
    if (weight <= QFont::Bold)
        return QFont::Bold;
    return QFont::ExtraBold;
}

} // namespace

bool registerApplicationFonts() {
    Q_ASSERT_X(qobject_cast<QGuiApplication*>(QCoreApplication::instance()),
               "registerApplicationFonts", "needs a QGuiApplication");
    static const bool ok = addFonts();
    return ok;
}

QFont manropeFont(qreal pixelSize, QFont::Weight weight) {
    QFont font(QString::fromLatin1(kManropeFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(bundledWeight(weight));
    return font;
}

QFont serifFont(qreal pixelSize) {
    QFont font;
    font.setFamilies({QString::fromLatin1(kSerifFamily), QString::fromLatin1(kSerifLegacyFamily)});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(QFont::Medium);
    return font;
}

QFont textStyleFont(TextStyle style) {
    switch (style) {
    case TextStyle::DisplayLarge:
        return manropeFont(57, QFont::Normal);
    case TextStyle::DisplayMedium:
        return manropeFont(45, QFont::Normal);
    case TextStyle::DisplaySmall:
        return manropeFont(36, QFont::Normal);
    case TextStyle::HeadlineLarge:
        return manropeFont(32, QFont::Normal);
    case TextStyle::HeadlineMedium:
        return manropeFont(28, QFont::Normal);
    case TextStyle::HeadlineSmall:
        return manropeFont(24, QFont::Normal);
    case TextStyle::TitleLarge:
        return manropeFont(22, QFont::Normal);
    case TextStyle::TitleMedium:
        return manropeFont(16, QFont::Medium);
    case TextStyle::TitleSmall:
        return manropeFont(14, QFont::Medium);
    case TextStyle::BodyLarge:
        return manropeFont(16, QFont::Normal);
    case TextStyle::BodyMedium:
        return manropeFont(14, QFont::Normal);
    case TextStyle::BodySmall:
        return manropeFont(12, QFont::Normal);
    case TextStyle::LabelLarge:
        return manropeFont(14, QFont::Medium);
    case TextStyle::LabelMedium:
        return manropeFont(12, QFont::Medium);
    case TextStyle::LabelSmall:
        return manropeFont(11, QFont::Medium);
    }
    return manropeFont(14, QFont::Normal);
}

} // namespace mirava::theme
