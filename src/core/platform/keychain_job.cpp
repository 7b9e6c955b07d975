#include "platform/keychain_job.h"

#include <QCoro/QCoroSignal>
#include <memory>

namespace mirava {
namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

QCoro::Task<KeychainJobOutcome> runKeychainJob(QKeychain::Job* job) {
    // The job is deleted here, not by QtKeychain: QCoro resumes the awaiting
    // coroutine through a queued call addressed to the job, and a job that
    // deletes itself can be gone, taking that call with it, before the call
    // is delivered (a deferred delete may be handled first). The coroutine
    // would then wait forever.
    const std::unique_ptr<QKeychain::Job, DeleteLater> owned(job);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    // A job may end inside start(), before anything awaits its signal.
    bool finished = false;
    const QMetaObject::Connection endingAtOnce =
        QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    job->start();
    QObject::disconnect(endingAtOnce);
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
    KeychainJobOutcome outcome{job->error(), job->errorString(), {}};
    if (auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(job))
        outcome.data = reading->binaryData();
    co_return outcome;
}

} // namespace mirava
