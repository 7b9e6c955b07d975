/*
 * Picks the connection card's wording from the tunnel's health, with a running switch taking
 * precedence over it.
 */
#include "connection/vpn_card_texts.h"

#include "connection/awg_connection_health.h"

using namespace Qt::StringLiterals;

namespace mirava {

VpnCardTexts vpnCardTexts(const AwgTunnelStatus& status, bool busy) {
    const AwgConnectionHealth health = awgConnectionHealth(status);
    const bool working = health == AwgConnectionHealth::working;
    // Health still decides about the phone line while busy: it stays hidden as long as the status
    // reads as working.
    if (busy)
        return {u"Подключаемся"_s, u"Создаём и проверяем личное подключение"_s, !working};
    switch (health) {
    case AwgConnectionHealth::working:
        return {u"Всё работает"_s, u"Handshake свежий, интернет-трафик подтверждён"_s, false};
    case AwgConnectionHealth::noInternet:
        return {u"Соединение есть, интернет не проходит"_s,
                u"Handshake получен, но входящий трафик отсутствует"_s, true};
    case AwgConnectionHealth::disconnected:
        // Leaves for the return below the switch, which gives the function a value on the
        // remaining paths.
        break;
    }
    return {u"Подключить"_s, u"Нажмите на кнопку справа"_s, true};
}

QString vpnPhoneBindingText() {
    return u"Доступ привязан к номеру из профиля"_s;
}

} // namespace mirava
