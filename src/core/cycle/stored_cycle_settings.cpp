/*
 * Converts cycle settings to and from three keys of the settings store. Reading hinges on the
 * start date: without a usable one there are no settings, while a missing length just takes its
 * default. The raw lengths are passed on to the CycleSettings constructor, which brings them into
 * range, so no range check is repeated here.
 */
#include "cycle/stored_cycle_settings.h"

#include "platform/settings_store.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

namespace mirava {

namespace {

// The three keys are shared by the kind description, the reader and the writer. Renaming one would
// leave values saved under the old name unread.
const QString startKey = QStringLiteral("mirava_cycle_start");
const QString cycleLengthKey = QStringLiteral("mirava_cycle_length");
const QString periodLengthKey = QStringLiteral("mirava_period_length");

// Only narrows to int: a stored cycle length of 5000000000 becomes the largest int here, and
// CycleSettings then clamps it to 45.
int storedLength(const SettingsStore& store, const QString& key, int fallback) {
    const std::optional<qint64> value = store.integer(key);
    if (!value)
        return fallback;
    // Narrow without overflow; the settings record clamps into its range.
    return int(std::clamp<qint64>(*value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

} // namespace

void describeCycleSettingsKeys(SettingsKinds& kinds) {
    kinds.key(startKey, SettingsKind::text)
        .key(cycleLengthKey, SettingsKind::integer)
        .key(periodLengthKey, SettingsKind::integer);
}

std::optional<QDate> parseStoredCycleStart(const QString& text) {
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return date;
    // A date-time. Without a zone designator it is read as UTC wall-clock
    // text, so that a time skipped by a local clock change cannot invalidate
    // it; the calendar date is the one written.
    const bool hasZone =
        trimmed.endsWith(u'Z') || trimmed.indexOf(u'+', 10) >= 0 || trimmed.indexOf(u'-', 10) >= 0;
    // The searches above begin at index 10, just past yyyy-MM-dd, so the hyphens inside the date
    // aren't mistaken for the sign of an offset.
    const QString utcText = hasZone ? trimmed : trimmed + u'Z';
    const QDateTime dateTime = QDateTime::fromString(utcText, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        return std::nullopt;
    // Taken in the text's own offset, with no conversion to local time or UTC, so 23:30 at +03:00
    // stays on the day written.
    return dateTime.date();
}

std::optional<CycleSettings> readStoredCycleSettings(const SettingsStore& store) {
    const std::optional<QString> startText = store.text(startKey);
    if (!startText)
        return std::nullopt;
    const std::optional<QDate> start = parseStoredCycleStart(*startText);
    if (!start)
        return std::nullopt;
    return CycleSettings(*start,
                         storedLength(store, cycleLengthKey, CycleSettings::defaultCycleLength),
                         storedLength(store, periodLengthKey, CycleSettings::defaultPeriodLength));
}

// The store is held by reference across suspensions, so the caller must keep it alive until the
// task completes; saveCycle does so with its shared_ptr. If a write throws, the keys after it are
// not written.
QCoro::Task<> writeStoredCycleSettings(SettingsStore& store, CycleSettings settings) {
    co_await store.setText(startKey, settings.start().toString(Qt::ISODate));
    co_await store.setInteger(cycleLengthKey, settings.cycleLength());
    co_await store.setInteger(periodLengthKey, settings.periodLength());
}

} // namespace mirava
