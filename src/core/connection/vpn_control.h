#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>

namespace mirava {

class MiravaShellState;
class Prompts;

namespace vpn_texts {
QString switchFailed();
QString retry();
} // namespace vpn_texts

// Recoveries start at least this long apart.
inline constexpr std::chrono::seconds recoverySpacing{60};
// Refreshes in a row that find the tunnel up without traffic before a
// recovery starts (the next one starts it).
inline constexpr int unusableRefreshesTolerated = 2;

// The card's action: switches the tunnel off when it is up, else on with
// the configuration chosen from the user's access record. Without a phone it
// opens the profile editor asking for one. Any failure of a switch shows one
// lasting message with "Повторить"; the cause is not shown.
QCoro::Task<> toggleVpn(QPointer<MiravaShellState> shell, std::shared_ptr<Prompts> prompts);

// Reads the tunnel status into the shell and, on the third refresh in a row
// that finds the tunnel up without received traffic, starts a recovery
// without waiting for it. Refreshes during a switch never count. Failures are
// dropped: the next refresh tries again.
QCoro::Task<> refreshVpn(QPointer<MiravaShellState> shell);

// Reports the configuration last connected as broken, looks the access up
// anew and connects with the configuration the record now offers. Runs only
// with a phone and a connected configuration on record, one at a time, and
// not within a minute of the previous recovery. A switch by the user that
// starts before it connects ends it unconnected. Failures end it quietly.
QCoro::Task<> recoverVpn(QPointer<MiravaShellState> shell);

} // namespace mirava
