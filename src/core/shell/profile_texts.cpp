/*
 * Builds two Russian profile lines from the enabled modules and the assistant's values.
 */
#include "shell/profile_texts.h"

#include "shell/mirava_modules.h"

using namespace Qt::StringLiterals;

namespace mirava {

QString enabledModulesLine(const QSet<QString>& enabledModules) {
    // Going through the catalogue first leaves unknown ids out of the count.
    QStringList counted = catalogueOrdered(enabledModules);
    counted.removeAll(u"connection"_s);
    return QString::number(counted.size()) +
           u" блоков подключено. Выключенные блоки остаются доступны и их можно вернуть в любой момент."_s;
}

QString assistantSubtitle(const QString& assistantName, const QString& assistantGender) {
    // The name is tested first, so a stored gender is not shown without one.
    if (assistantName.isEmpty())
        return u"Собеседник ещё не выбран"_s;
    return assistantName + u" · "_s + (assistantGender == u"female" ? u"женщина"_s : u"мужчина"_s);
}

} // namespace mirava
