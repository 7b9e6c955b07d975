#include "forecast/stable_hash.h"

namespace mirava {

quint32 stableHash(QStringView text) {
    constexpr quint32 offsetBasis = 0x811C9DC5u;
    constexpr quint32 prime = 16777619u;
    constexpr quint32 low31Bits = 0x7FFFFFFFu;
    quint32 hash = offsetBasis;
    for (const QChar unit : text) {
        // The low 31 bits of the 32-bit product equal those of the full one.
        hash = ((hash ^ unit.unicode()) * prime) & low31Bits;
    }
    return hash;
}

} // namespace mirava
