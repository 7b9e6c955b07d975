#include "keychain_entries.h"

#include "support/patience.h"
#include "support/wait_for_task.h"

#include <QCoro/QCoroSignal>
#include <QUuid>
#include <qt6keychain/keychain.h>
#include <stdexcept>

namespace mirava::test {
namespace {

struct JobResult {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QByteArray data;
};

QCoro::Task<JobResult> finish(QKeychain::Job* job) {
    auto finished = qCoro(job, &QKeychain::Job::finished, std::chrono::milliseconds(patienceMs));
    job->start();
    if (!co_await std::move(finished))
        throw std::runtime_error("The credential store did not answer the test");
    JobResult result{job->error(), job->errorString(), {}};
    if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(job))
        result.data = reading->binaryData();
    co_return result;
}

void require(const JobResult& result, const char* action) {
    if (result.error != QKeychain::NoError)
        throw std::runtime_error(std::string("Could not ") + action +
                                 " a credential store entry: " + result.errorString.toStdString());
}

} // namespace

std::optional<QByteArray> readKeychainEntry(const KeychainEntry& entry) {
    auto* job = new QKeychain::ReadPasswordJob(entry.service);
    job->setKey(entry.name);
    const JobResult result = waitForTask(finish(job));
    if (result.error == QKeychain::EntryNotFound)
        return std::nullopt;
    require(result, "read");
    return result.data;
}

void writeKeychainEntry(const KeychainEntry& entry, const QByteArray& bytes) {
    auto* job = new QKeychain::WritePasswordJob(entry.service);
    job->setKey(entry.name);
    job->setBinaryData(bytes);
    require(waitForTask(finish(job)), "write");
}

void deleteKeychainEntry(const KeychainEntry& entry) {
    auto* job = new QKeychain::DeletePasswordJob(entry.service);
    job->setKey(entry.name);
    const JobResult result = waitForTask(finish(job));
    if (result.error != QKeychain::EntryNotFound)
        require(result, "delete");
}

KeychainEntry freshKeychainEntry() {
    return {QStringLiteral("Mirava tests"), QStringLiteral("secure-store-key-") +
                                                QUuid::createUuid().toString(QUuid::WithoutBraces)};
}

} // namespace mirava::test
