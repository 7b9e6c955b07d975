#include "keychain_entries.h"

#include "platform/keychain_job.h"
#include "support/wait_for_task.h"

#include <QUuid>
#include <qt6keychain/keychain.h>
#include <stdexcept>

namespace mirava::test {
namespace {

void require(const KeychainJobOutcome& result, const char* action) {
    if (result.error != QKeychain::NoError)
        throw std::runtime_error(std::string("Could not ") + action +
                                 " a credential store entry: " + result.errorString.toStdString());
}

} // namespace

std::optional<QByteArray> readKeychainEntry(const KeychainEntry& entry) {
    auto* job = new QKeychain::ReadPasswordJob(entry.service);
    job->setKey(entry.name);
    const KeychainJobOutcome result = waitForTask(runKeychainJob(job));
    if (result.error == QKeychain::EntryNotFound)
        return std::nullopt;
    require(result, "read");
    return result.data;
}

void writeKeychainEntry(const KeychainEntry& entry, const QByteArray& bytes) {
    auto* job = new QKeychain::WritePasswordJob(entry.service);
    job->setKey(entry.name);
    job->setBinaryData(bytes);
    require(waitForTask(runKeychainJob(job)), "write");
}

void deleteKeychainEntry(const KeychainEntry& entry) {
    auto* job = new QKeychain::DeletePasswordJob(entry.service);
    job->setKey(entry.name);
    const KeychainJobOutcome result = waitForTask(runKeychainJob(job));
    if (result.error != QKeychain::EntryNotFound)
        require(result, "delete");
}

KeychainEntry freshKeychainEntry() {
    return {QStringLiteral("Mirava tests"), QStringLiteral("secure-store-key-") +
                                                QUuid::createUuid().toString(QUuid::WithoutBraces)};
}

} // namespace mirava::test
