/*
 * Keeps the table of tarot cards and paints one card as an opaque 2:3 image. renderTarotCard
 * scales the painter to the design grid and then works from back to front: paper and stars, frame,
 * medallion with its emblem, and finally the texts. The card's place in the table seeds both star
 * fields, so a card looks the same on every run. The star field, medallion and texts are placed by
 * fixed coordinates that must be changed together.
 */
#include "tarot_card.h"

#include "artwork_fonts.h"
#include "ornaments.h"
#include "palette.h"
#include "tarot_emblems.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>

namespace mirava::artwork {

using namespace Qt::StringLiterals;
namespace {

// Cards are designed on a 400 × 600 grid and scaled to the output size.
constexpr qreal designWidth = 400;
constexpr qreal designHeight = 600;
// With the radius below, the disc covers y 156 to 408, between the numeral zone ending at 106 and
// the text zone starting at 450.
const QPointF medallionCentre(200, 282);
constexpr qreal medallionRadius = 126;

void paintBackground(QPainter& p, int index) {
    QLinearGradient paper(0, 0, 0, designHeight);
    paper.setColorAt(0, QColor(0xFA, 0xF6, 0xF1));
    paper.setColorAt(1, linen);
    p.fillRect(QRectF(0, 0, designWidth, designHeight), paper);

    // Past its radius of 250 the gradient continues with its last colour, which is fully
    // transparent, so filling the whole card leaves no edge.
    QRadialGradient glow(medallionCentre, 250);
    glow.setColorAt(0, withAlpha(wine, 0.10));
    glow.setColorAt(1, withAlpha(wine, 0));
    p.fillRect(QRectF(0, 0, designWidth, designHeight), glow);

    // Stars stay clear of the numeral, the medallion and the texts.
    QPainterPath sky;
    sky.addRect(QRectF(24, 24, designWidth - 48, designHeight - 48));
    // The zones kept free of stars. They follow the positions used in paintTexts and
    // paintMedallion, so moving a text or resizing the disc means adjusting them too. The extra 16
    // around the disc also clears the gold ring, which lies 6 outside it.
    QPainterPath texts;
    texts.addRect(QRectF(60, 46, designWidth - 120, 60));
    texts.addRect(QRectF(40, 450, designWidth - 80, 110));
    texts.addEllipse(medallionCentre, medallionRadius + 16, medallionRadius + 16);
    // The offsets 101 here and 7 in the medallion keep the seeds apart: for 22 cards they run from
    // 101 to 122 and from 7 to 28, so no two star fields share one.
    Sequence sequence(quint32(index) + 101);
    scatterStars(p, QRectF(24, 24, designWidth - 48, designHeight - 48), 60, sequence,
                 withAlpha(wine, 0.35), 1.3, sky.subtracted(texts));
}

void paintMedallion(QPainter& p, const TarotCard& card, int index) {
    p.setPen(Qt::NoPen);
    QRadialGradient halo(medallionCentre, medallionRadius + 34);
    // 0.75 of the radius 160 is 120, just inside the disc's 126. The even part of the halo is
    // therefore hidden under the disc and just the fading part shows around it.
    halo.setColorAt(0.75, withAlpha(gold, 0.22));
    halo.setColorAt(1, withAlpha(gold, 0));
    p.setBrush(halo);
    p.drawEllipse(medallionCentre, medallionRadius + 34, medallionRadius + 34);

    // The light sits up and to the left of the centre. The farthest rim point is about 181 from
    // it, within the gradient's 189, so the shading reaches the whole disc without a flat area.
    QRadialGradient disc(medallionCentre + QPointF(-30, -46), medallionRadius * 1.5);
    disc.setColorAt(0, wineLight);
    disc.setColorAt(0.55, wine);
    disc.setColorAt(1, wineDeep);
    p.setBrush(disc);
    p.drawEllipse(medallionCentre, medallionRadius, medallionRadius);

    // This circle, 8 inside the rim, limits the stars and the emblem, and the pale hairline below
    // is drawn along the same radius.
    QPainterPath inside;
    inside.addEllipse(medallionCentre, medallionRadius - 8, medallionRadius - 8);
    Sequence sequence(quint32(index) + 7);
    scatterStars(p,
                 QRectF(medallionCentre.x() - medallionRadius,
                        medallionCentre.y() - medallionRadius, medallionRadius * 2,
                        medallionRadius * 2),
                 70, sequence, ivory, 1.2, inside);

    p.setBrush(Qt::NoBrush);
    p.setPen(linePen(gold, 1.6));
    p.drawEllipse(medallionCentre, medallionRadius + 6, medallionRadius + 6);
    p.setPen(linePen(withAlpha(ivory, 0.45), 0.7));
    p.drawEllipse(medallionCentre, medallionRadius - 8, medallionRadius - 8);
    // Four small diamonds on the gold ring at the top, right, bottom and left, painted after the
    // ring so that they cover its line.
    for (int i = 0; i < 4; ++i) {
        const QPointF tips[] = {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), QPointF(-1, 0)};
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawPath(diamondPath(medallionCentre + tips[i] * (medallionRadius + 6), 4, 4));
    }

    p.save();
    // The clip is given in card coordinates, so it has to be set before the translation;
    // afterwards the same path would land far off the disc. The emblem is then drawn with the
    // medallion's centre as its origin and picked by card.file.
    p.setClipPath(inside);
    p.translate(medallionCentre);
    drawTarotEmblem(p, card.file);
    p.restore();
}

void paintTexts(QPainter& p, const TarotCard& card) {
    // The serif's figures are old-style (x-height tall); the Fool's "0" is
    // enlarged to stand as tall as the Roman capitals of the other cards.
    QFont numeralFont = serifFont(40);
    if (card.numeral == u"0") {
        const QFontMetricsF metrics(numeralFont);
        // Scaling by capital height over x-height makes the digit's new x-height equal the capital
        // height at size 40.
        numeralFont = serifFont(40 * metrics.capHeight() / metrics.xHeight());
    }
    drawCentredText(p, QPointF(200, 76), card.numeral, numeralFont, wine);
    // Half the numeral's width plus a gap of 16, so the rules on both sides move outwards for a
    // wide numeral such as XVIII and keep their length of 52.
    const qreal half = QFontMetricsF(numeralFont).horizontalAdvance(card.numeral) / 2 + 16;
    ornamentRule(p, QPointF(200 - half - 52, 76), QPointF(200 - half, 76), withAlpha(wine, 0.6));
    ornamentRule(p, QPointF(200 + half, 76), QPointF(200 + half + 52, 76), withAlpha(wine, 0.6));

    const QString name = card.name.toUpper();
    // Long names get the smaller size to fit the card's width. Of the names in the table three
    // have more than 12 characters, with 14 or 15 each; the longest of the others has 11.
    const qreal nameSize = name.size() > 12 ? 19 : 22;
    drawCentredText(p, QPointF(200, 480), name, sansFont(nameSize, QFont::Bold, 3.2), ink);
    drawCentredText(p, QPointF(200, 512), card.keyword, serifFont(19), greyText);
    ornamentRule(p, QPointF(150, 545), QPointF(250, 545), withAlpha(wine, 0.55));
}

} // namespace

// Built on the first call and kept until the program ends. The order matters, since a card's index
// seeds its stars. `file` both names the output picture and selects the emblem, so renaming it
// here affects both.
const QList<TarotCard>& tarotCards() {
    static const QList<TarotCard> cards{
        {u"fool"_s, u"0"_s, u"Шут"_s, u"начало пути"_s},
        {u"magician"_s, u"I"_s, u"Маг"_s, u"воля и мастерство"_s},
        {u"high_priestess"_s, u"II"_s, u"Верховная Жрица"_s, u"тихое знание"_s},
        {u"empress"_s, u"III"_s, u"Императрица"_s, u"изобилие"_s},
        {u"emperor"_s, u"IV"_s, u"Император"_s, u"опора и порядок"_s},
        {u"hierophant"_s, u"V"_s, u"Иерофант"_s, u"традиция"_s},
        {u"lovers"_s, u"VI"_s, u"Влюблённые"_s, u"выбор сердца"_s},
        {u"chariot"_s, u"VII"_s, u"Колесница"_s, u"движение вперёд"_s},
        {u"strength"_s, u"VIII"_s, u"Сила"_s, u"мягкая сила"_s},
        {u"hermit"_s, u"IX"_s, u"Отшельник"_s, u"тишина и поиск"_s},
        {u"wheel_of_fortune"_s, u"X"_s, u"Колесо Фортуны"_s, u"перемены"_s},
        {u"justice"_s, u"XI"_s, u"Справедливость"_s, u"равновесие"_s},
        {u"hanged_man"_s, u"XII"_s, u"Повешенный"_s, u"новый взгляд"_s},
        {u"death"_s, u"XIII"_s, u"Смерть"_s, u"обновление"_s},
        {u"temperance"_s, u"XIV"_s, u"Умеренность"_s, u"мера и гармония"_s},
        {u"devil"_s, u"XV"_s, u"Дьявол"_s, u"искушение"_s},
        {u"tower"_s, u"XVI"_s, u"Башня"_s, u"освобождение"_s},
        {u"star"_s, u"XVII"_s, u"Звезда"_s, u"надежда"_s},
        {u"moon"_s, u"XVIII"_s, u"Луна"_s, u"тайна и сны"_s},
        {u"sun"_s, u"XIX"_s, u"Солнце"_s, u"радость"_s},
        {u"judgement"_s, u"XX"_s, u"Суд"_s, u"пробуждение"_s},
        {u"world"_s, u"XXI"_s, u"Мир"_s, u"завершённость"_s},
    };
    return cards;
}

QImage renderTarotCard(const TarotCard& card, int width) {
    // Integer arithmetic, multiplying first: 800 gives 1200, and an odd width such as 801 rounds
    // down to 1201.
    const int height = width * 3 / 2;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.scale(width / designWidth, height / designHeight);
    // Looks the card up by equality. A card that is not in the table gives -1, which wraps in the
    // unsigned seed sums and still yields a valid seed.
    const int index = int(tarotCards().indexOf(card));
    // Must come first: its opaque paper fill covers the image's uninitialised pixels and would
    // hide anything painted earlier.
    paintBackground(p, index);
    ornamentFrame(p, QRectF(14, 14, designWidth - 28, designHeight - 28), withAlpha(wine, 0.8));
    paintMedallion(p, card, index);
    paintTexts(p, card);
    return image;
}

} // namespace mirava::artwork
