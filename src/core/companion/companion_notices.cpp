#include "companion/companion_notices.h"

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

QString historyNotDeleted() {
    return u"Не удалось удалить историю с этого устройства."_s;
}

} // namespace mirava::companion_notices
