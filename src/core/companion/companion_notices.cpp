#include "companion/companion_notices.h"

#include <QDir>
#include <QFileInfo>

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

namespace {

// The folder of the kept copy: the copy's own name (a long hash) cannot be
// wrapped in a short message, and it is the one damaged file there.
QString copyFolder(const QString& keptAt) {
    return QDir::toNativeSeparators(QFileInfo(keptAt).absolutePath());
}

} // namespace

QString conversationUnreadable(const QString& keptAt) {
    return u"Сохранённый разговор не удалось прочитать, и он начат заново. Копия прежнего "
           u"файла сохранена в папке %1"_s.arg(copyFolder(keptAt));
}

QString conversationKeyReplaced(const QString& keptAt) {
    const QString told = u"Ключ шифрования не нашёлся в хранилище учётных данных, и создан "
                         u"новый: прежний разговор им не прочитать."_s;
    if (keptAt.isEmpty())
        return told;
    return told + u" Копия его файла сохранена в папке %1"_s.arg(copyFolder(keptAt));
}

QString historyNotDeleted() {
    return u"Не удалось удалить историю с этого устройства."_s;
}

} // namespace mirava::companion_notices
