/*
 * Turns an exception from a chat request into the Russian text shown to the user. Answers with an
 * error status get a message by code; other failures are told as a lost connection with their
 * short kind.
 */
#include "companion/companion_failure_message.h"

#include "companion/mirava_companion_api.h"
#include "net/request_errors.h"

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

QString statusMessage(const ChatStatusError& error) {
    switch (error.statusCode()) {
    case 429:
        return u"Дневной лимит сообщений на сегодня исчерпан."_s;
    case 503:
        return u"Ассистент временно недоступен. Попробуйте позже."_s;
    case 401:
        return u"Версия Mirava устарела. Установите обновление."_s;
    case 404:
        return u"Сервер чата ещё не подключён к приложению."_s;
    default:
        // For status 500 the part in brackets is "chat_500".
        return u"Ошибка сервера ("_s + error.message() + u"). Попробуйте ещё раз."_s;
    }
}

} // namespace

QString companionFailureKind(const std::exception& failure) {
    // The first match wins and dynamic_cast also accepts derived types, so a derived error must be
    // tested before its base.
    if (dynamic_cast<const TimeoutError*>(&failure))
        return u"timeout"_s;
    if (dynamic_cast<const NetworkError*>(&failure))
        return u"network"_s;
    if (dynamic_cast<const FormatError*>(&failure))
        return u"format"_s;
    return u"unexpected"_s;
}

QString companionFailureMessage(const std::exception& failure) {
    if (const auto* status = dynamic_cast<const ChatStatusError*>(&failure))
        return statusMessage(*status);
    return u"Нет связи с сервером: "_s + companionFailureKind(failure) + u"."_s;
}

} // namespace mirava
