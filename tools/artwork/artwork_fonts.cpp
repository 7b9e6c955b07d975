/*
 * Registers the embedded fonts with Qt and keeps the family names it reports, from which the two
 * font functions build their results. loadArtworkFonts() must run before them, once the
 * application object exists; until then both names are empty.
 */
#include "artwork_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <stdexcept>

namespace mirava::artwork {
namespace {

QString serifFamily;
QString sansFamily;

QString addFont(const QString& resource) {
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // Qt returns -1 for a font it cannot load; the empty-list test also keeps first() valid.
    if (id < 0 || families.isEmpty()) {
        throw std::runtime_error("cannot load font " + resource.toStdString());
    }
    return families.first();
}

} // namespace

void loadArtworkFonts() {
    serifFamily = addFont(QStringLiteral(":/artwork/EBGaramond12-Regular.otf"));
    addFont(QStringLiteral(":/artwork/Manrope-Medium.ttf"));
    addFont(QStringLiteral(":/artwork/Manrope-Bold.ttf"));
    // Only this family name is kept, so sansFont() reaches the other weights through setWeight()
    // if they share it.
    sansFamily = addFont(QStringLiteral(":/artwork/Manrope-SemiBold.ttf"));
}

QFont serifFont(qreal pixelSize) {
    QFont font(serifFamily);
    // Pixel sizes are whole numbers in Qt: 12.6 becomes 13, and anything below 0.5 rounds to an
    // invalid 0.
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont sansFont(qreal pixelSize, QFont::Weight weight, qreal letterSpacing) {
    QFont font(sansFamily);
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace mirava::artwork
