/*
 * Looks up a lower-cased Russian colour name in a constant table, built once on the first call,
 * and gives the seed colour for names not listed.
 */
#include "forecast/color_for_name.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace mirava {

quint32 colorForName(const QString& name) {
    constexpr quint32 seedColor = 0xFF7A3045;
    static const QHash<QString, quint32> colors{
        {u"синий"_s, 0xFF3F5F91},   {u"бирюзовый"_s, 0xFF3E9D99},  {u"золотой"_s, 0xFFB8A17B},
        {u"зелёный"_s, 0xFF71866B}, {u"фиолетовый"_s, 0xFF79638F}, {u"серебристый"_s, 0xFFAAA8A5},
    };
    return colors.value(name.toLower(), seedColor);
}

} // namespace mirava
