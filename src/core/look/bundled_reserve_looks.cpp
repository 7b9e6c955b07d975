/*
 * Holds a fixed set of eight looks and uses it to complete a published catalogue. The merge walks
 * the published looks first, dropping repeated ids and taking pictures only from the reserve look
 * with the same id. If fewer than eight looks remain, the reserve looks not yet present follow.
 * The id is thus the one link between the two sources, and the result has at least eight looks.
 */
#include "look/bundled_reserve_looks.h"

#include <QHash>
#include <QSet>

namespace mirava {
namespace {

// Builds one reserve look from UTF-16 literals, which must end in a zero because fromUtf16 is
// given no length. The list of items is taken by value and moved into the look.
DailyLook reserveLook(const char16_t* id, const char16_t* picture, const char16_t* title,
                      const char16_t* description, QStringList items, const char16_t* tip,
                      const char16_t* occasion) {
    DailyLook look;
    look.id = QString::fromUtf16(id);
    // `picture` is a bare file name: "navy-dawn" gives "assets/mirava/daily_looks/navy-dawn.webp".
    // It is passed separately from the id, so the two can differ.
    look.assetPath = QStringLiteral("assets/mirava/daily_looks/") + QString::fromUtf16(picture) +
                     QStringLiteral(".webp");
    look.title = QString::fromUtf16(title);
    look.description = QString::fromUtf16(description);
    look.items = std::move(items);
    look.stylingTip = QString::fromUtf16(tip);
    look.occasion = QString::fromUtf16(occasion);
    return look;
}

// The size from which a published catalogue stands alone. It equals the number of reserve looks,
// so even an empty published list can be brought up to it.
constexpr qsizetype catalogueFloor = 8;

} // namespace

// The list is built on the first call and then stays unchanged until the program ends, so
// references and pointers to its looks remain valid. The ids must be distinct and stable: after a
// change, a published look with the old id would lose its picture and the reserve look would
// appear beside it as another one.
const QList<DailyLook>& bundledReserveLooks() {
    static const QList<DailyLook> looks{
        reserveLook(u"2026-07-burgundy-ivory-01", u"burgundy-ivory", u"Тихая уверенность",
                    u"Выразительный комплект для дня, когда хочется выглядеть собранно, но не "
                    u"строго.",
                    {QStringLiteral("Винная атласная рубашка"),
                     QStringLiteral("Брюки палаццо цвета айвори"),
                     QStringLiteral("Широкий золотой браслет")},
                    u"Заправьте рубашку только спереди и оставьте верхнюю пуговицу расстёгнутой.",
                    u"Офис, деловой обед или вечерняя встреча"),
        reserveLook(u"2026-07-black-silver-02", u"black-silver", u"Чёткая линия",
                    u"Монохромный образ, в котором мягкий сатин делает строгий костюм "
                    u"женственнее.",
                    {QStringLiteral("Чёрный жакет прямого кроя"),
                     QStringLiteral("Сатиновый топ с драпировкой"),
                     QStringLiteral("Серебряные серьги и кольцо")},
                    u"Соберите волосы и оставьте шею открытой — так серьги станут главным "
                    u"акцентом.",
                    u"Переговоры, презентация или ужин"),
        reserveLook(u"2026-07-cashmere-camel-03", u"cashmere-camel", u"Спокойная роскошь",
                    u"Светлая многослойность без лишнего объёма — спокойный и дорогой "
                    u"повседневный образ.",
                    {QStringLiteral("Тонкая водолазка цвета айвори"),
                     QStringLiteral("Широкие светлые брюки"),
                     QStringLiteral("Удлинённый жакет оттенка кэмел"),
                     QStringLiteral("Тёмные кожаные лоферы")},
                    u"Поддержите вертикаль одинаковым оттенком верха и брюк, а жакет носите "
                    u"распахнутым.",
                    u"Рабочий день, поездка или встреча в городе"),
        reserveLook(u"2026-07-emerald-aubergine-04", u"emerald-aubergine", u"Глубина цвета",
                    u"Самодостаточный вечерний образ: насыщенный цвет и чистый силуэт уже "
                    u"делают всю работу.",
                    {QStringLiteral("Изумрудное платье миди"),
                     QStringLiteral("Мягко очерченные плечи"),
                     QStringLiteral("Золотой браслет и небольшие серьги")},
                    u"Не добавляйте яркое колье: открытая линия шеи сохранит образ "
                    u"современным.",
                    u"Театр, свидание или торжественный ужин"),
        reserveLook(u"2026-07-navy-dawn-05", u"navy-dawn", u"Собранная энергия",
                    u"Деловой костюм с более мягким настроением благодаря голубой блузе и "
                    u"светлым аксессуарам.",
                    {QStringLiteral("Тёмно-синий брючный костюм"),
                     QStringLiteral("Голубая блуза свободного кроя"),
                     QStringLiteral("Крупное серебряное кольцо")},
                    u"Закатайте рукава жакета до запястья и оставьте блузу слегка свободной.",
                    u"Офис, собеседование или публичное выступление"),
        reserveLook(u"2026-07-rose-oxblood-06", u"rose-oxblood", u"Мягкая сила",
                    u"Сложные оттенки розового выглядят взросло, когда собраны вокруг "
                    u"глубокого винного цвета.",
                    {QStringLiteral("Пальто пыльно-розового оттенка"),
                     QStringLiteral("Платье цвета oxblood"), QStringLiteral("Бордовый клатч")},
                    u"Выбирайте обувь в тон платью или нейтральную — третий яркий цвет здесь "
                    u"не нужен.",
                    u"Выставка, ресторан или вечерняя прогулка"),
        reserveLook(u"2026-07-ivory-stone-07", u"ivory-stone", u"Светлая свобода",
                    u"Воздушный монохром, в котором интерес создают асимметрия и движение "
                    u"ткани.",
                    {QStringLiteral("Топ без рукавов цвета айвори"),
                     QStringLiteral("Объёмная асимметричная юбка миди"),
                     QStringLiteral("Минималистичные сандалии")},
                    u"Сохраните монохром и добавьте только один небольшой металлический "
                    u"аксессуар.",
                    u"Отпуск, летнее событие или прогулка у моря"),
        reserveLook(u"2026-07-cobalt-tobacco-08", u"cobalt-tobacco", u"Смелый баланс",
                    u"Контраст тёплого табачного и холодного синего делает простой комплект "
                    u"заметным.",
                    {QStringLiteral("Табачная атласная рубашка"),
                     QStringLiteral("Кобальтовые брюки с высокой посадкой"),
                     QStringLiteral("Широкий золотой браслет")},
                    u"Оставьте рубашку свободной и повторите золото только в одной детали.",
                    u"Творческая встреча, мероприятие или выходной в городе"),
    };
    return looks;
}

// Returns the published looks in their order, followed, when there are too few, by the missing
// reserve looks in theirs. Three published looks of which one shares a reserve id give 3 + 7 = 10
// looks; an empty list gives the eight reserve looks.
QList<DailyLook> mergeWithBundledReserve(const QList<DailyLook>& published) {
    // Pointers into the static list avoid copying the looks; this works because
    // bundledReserveLooks returns a reference, not a temporary list.
    QHash<QString, const DailyLook*> reserveById;
    for (const DailyLook& reserve : bundledReserveLooks()) {
        reserveById.insert(reserve.id, &reserve);
    }

    QList<DailyLook> catalogue;
    QSet<QString> taken;
    for (const DailyLook& look : published) {
        // The first look with an id wins and later ones are dropped, so ids in the result are
        // unique.
        if (taken.contains(look.id)) {
            continue;
        }
        taken.insert(look.id);
        DailyLook kept = look;
        const DailyLook* twin = reserveById.value(look.id);
        // The published look's own path is replaced in either case. With a reserve twin it gets
        // the bundled picture; without one, value() returns a null pointer and the path is
        // cleared. Its other fields stay as published.
        kept.assetPath = twin ? twin->assetPath : std::nullopt;
        catalogue.append(std::move(kept));
    }
    // The count is taken after repeats are dropped: nine published looks with two repeats leave
    // seven, so the reserve is still added.
    if (catalogue.size() >= catalogueFloor) {
        return catalogue;
    }
    for (const DailyLook& reserve : bundledReserveLooks()) {
        // A reserve look whose id was published is skipped, since the published version with the
        // same picture is already in the catalogue.
        if (!taken.contains(reserve.id)) {
            catalogue.append(reserve);
        }
    }
    return catalogue;
}

} // namespace mirava
