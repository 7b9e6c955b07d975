#include "zodiac/zodiac_for.h"

#include <array>

namespace mirava {

namespace {

// One sign's days: from (month, day) to (month, day), both included. The
// capricorn range runs across the new year.
struct SignDays {
    const char16_t* id;
    int fromMonth;
    int fromDay;
    int toMonth;
    int toDay;

    bool contains(int month, int day) const {
        const bool afterStart = month == fromMonth && day >= fromDay;
        const bool beforeEnd = month == toMonth && day <= toDay;
        if (fromMonth == toMonth)
            return afterStart && beforeEnd;
        return afterStart || beforeEnd;
    }
};

// Tested in this order; pisces is what remains.
constexpr std::array signDays{
    SignDays{u"aries", 3, 21, 4, 19},         SignDays{u"taurus", 4, 20, 5, 20},
    SignDays{u"gemini", 5, 21, 6, 20},        SignDays{u"cancer", 6, 21, 7, 22},
    SignDays{u"leo", 7, 23, 8, 22},           SignDays{u"virgo", 8, 23, 9, 22},
    SignDays{u"libra", 9, 23, 10, 22},        SignDays{u"scorpio", 10, 23, 11, 21},
    SignDays{u"sagittarius", 11, 22, 12, 21}, SignDays{u"capricorn", 12, 22, 1, 19},
    SignDays{u"aquarius", 1, 20, 2, 18},
};

} // namespace

QString zodiacFor(int month, int day) {
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        for (const SignDays& sign : signDays) {
            if (sign.contains(month, day))
                return QString::fromUtf16(sign.id);
        }
    }
    return QStringLiteral("pisces");
}

} // namespace mirava
