#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <qt6keychain/keychain.h>

namespace mirava {

struct KeychainJobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    // What a read job found; empty for other jobs.
    QByteArray data;
};

// Starts `job`, which must not have been started, and waits for its end,
// however long the credential store takes. Takes the job over and deletes it
// afterwards. Never falls back to QtKeychain's plain-text settings file.
QCoro::Task<KeychainJobOutcome> runKeychainJob(QKeychain::Job* job);

} // namespace mirava
