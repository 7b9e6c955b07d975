#pragma once

#include <QSet>
#include <QString>

namespace mirava {

// "<n> блоков подключено. …", where n counts the enabled catalogue modules
// other than "connection".
QString enabledModulesLine(const QSet<QString>& enabledModules);

// The assistant row's subtitle: "<name> · женщина" for "female",
// "<name> · мужчина" for any other gender, or "Собеседник ещё не выбран"
// while the assistant has no name.
QString assistantSubtitle(const QString& assistantName, const QString& assistantGender);

} // namespace mirava
