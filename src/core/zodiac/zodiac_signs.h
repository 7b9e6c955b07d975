#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace mirava {

// One of the twelve zodiac signs with its Russian name and symbol.
struct ZodiacSign {
    QString id;
    QString name;
    QString symbol;
};

// The sign of a user who has none.
inline constexpr char16_t defaultZodiacSignId[] = u"libra";

// The twelve signs from "aries" to "pisces"; a sign's position is its index.
const QList<ZodiacSign>& zodiacSigns();

// The table position of the sign with this id.
std::optional<int> zodiacSignIndex(const QString& id);

// The table entry with this id.
std::optional<ZodiacSign> zodiacSignById(const QString& id);

} // namespace mirava
