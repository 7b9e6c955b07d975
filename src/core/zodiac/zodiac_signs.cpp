/*
 * Holds the fixed table of signs and finds entries in it by id. Both lookups go through the same
 * linear search, so they agree on which ids exist.
 */
#include "zodiac/zodiac_signs.h"

using namespace Qt::StringLiterals;

namespace mirava {

const QList<ZodiacSign>& zodiacSigns() {
    // Built on the first call and kept, so the returned reference stays valid. Row order defines
    // the indexes: moving a row changes what zodiacSignIndex returns, such as 4 for "leo".
    static const QList<ZodiacSign> signs{
        {u"aries"_s, u"Овен"_s, u"♈"_s},
        {u"taurus"_s, u"Телец"_s, u"♉"_s},
        {u"gemini"_s, u"Близнецы"_s, u"♊"_s},
        {u"cancer"_s, u"Рак"_s, u"♋"_s},
        {u"leo"_s, u"Лев"_s, u"♌"_s},
        {u"virgo"_s, u"Дева"_s, u"♍"_s},
        {u"libra"_s, u"Весы"_s, u"♎"_s},
        {u"scorpio"_s, u"Скорпион"_s, u"♏"_s},
        {u"sagittarius"_s, u"Стрелец"_s, u"♐"_s},
        {u"capricorn"_s, u"Козерог"_s, u"♑"_s},
        {u"aquarius"_s, u"Водолей"_s, u"♒"_s},
        {u"pisces"_s, u"Рыбы"_s, u"♓"_s},
    };
    return signs;
}

std::optional<int> zodiacSignIndex(const QString& id) {
    const QList<ZodiacSign>& signs = zodiacSigns();
    for (int i = 0; i < signs.size(); ++i) {
        // The match is exact and case-sensitive; "Leo" or an empty id gives none.
        if (signs[i].id == id)
            return i;
    }
    return std::nullopt;
}

std::optional<ZodiacSign> zodiacSignById(const QString& id) {
    const std::optional<int> index = zodiacSignIndex(id);
    if (!index)
        return std::nullopt;
    return zodiacSigns()[*index];
}

} // namespace mirava
