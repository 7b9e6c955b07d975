#include "companion/companion_notices.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace mirava::companion_notices {

QString messageTooLong() {
    return u"Сообщение должно быть короче 2000 знаков."_s;
}

QString messageCopied() {
    return u"Сообщение скопировано"_s;
}

QString conversationNotKept() {
    return u"Разговор не сохранится на этом устройстве."_s;
}

QString conversationUnreadable(const QString& keptAt) {
    return u"Сохранённый разговор не удалось прочитать, и он начат заново. Копия прежнего "
           u"файла: %1"_s.arg(QDir::toNativeSeparators(keptAt));
}

QString conversationKeyReplaced(const QString& keptAt) {
    const QString told = u"Ключ шифрования не нашёлся в хранилище учётных данных, и создан "
                         u"новый: прежний разговор им не прочитать."_s;
    if (keptAt.isEmpty())
        return told;
    return told + u" Копия его файла: %1"_s.arg(QDir::toNativeSeparators(keptAt));
}

QString historyNotDeleted() {
    return u"Не удалось удалить историю с этого устройства."_s;
}

} // namespace mirava::companion_notices
