/*
 * Parses embedded JSON on first use and keeps it in a static cache, and hashes texts to repeatable
 * numbers.
 */
#include "fixtures.h"

#include <QFile>
#include <QHash>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace mirava {

const nlohmann::ordered_json& fixture(const QString& name) {
    static QHash<QString, nlohmann::ordered_json> loaded;
    if (const auto found = loaded.constFind(name); found != loaded.cend())
        return *found;
    QFile file(QStringLiteral(":/netvane/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    const QByteArray text = file.readAll();
    return *loaded.insert(name, nlohmann::ordered_json::parse(text.cbegin(), text.cend()));
}

quint32 fnvHash(const QString& text) {
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast prevents sign extension of bytes above 127, which would alter the upper bits.
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    // Dropping the top bit keeps the result non-negative as an int.
    return hash & 0x7fffffffu;
}

} // namespace mirava
