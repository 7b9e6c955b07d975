/*
 * Copies the text of a key into the pending changes under a free, time-stamped key; the store
 * itself is only read.
 */
#include "career/damaged_record.h"

#include "platform/settings_store.h"

#include <QDateTime>

namespace mirava {

void keepDamagedRecord(const SettingsStore& store, const QString& key, SettingsChanges& changes) {
    const std::optional<QString> text = store.text(key);
    if (!text)
        return;
    const QString base =
        key % u".damaged-" % QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmss'Z'");
    QString keptKey = base;
    // The stamp has whole seconds, so a second copy within the same second gets "-2", the next
    // "-3".
    for (int n = 2; store.contains(keptKey); ++n)
        keptKey = base % u'-' % QString::number(n);
    changes.setText(keptKey, *text);
}

} // namespace mirava
