// Runs one operation of an encrypted store and prints its outcome on one line:
// "value <base64 of the UTF-8 text>", "absent", "done" or "failed <message>".
// Exits 0 when the operation ran (whatever its outcome), 2 on bad usage.
//
// Usage: secure_store_probe DATA_FOLDER SERVICE ENTRY WAIT_MS read KEY
//        secure_store_probe DATA_FOLDER SERVICE ENTRY WAIT_MS write KEY VALUE
//        secure_store_probe DATA_FOLDER SERVICE ENTRY WAIT_MS remove KEY

#include "platform/secure_store_options.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

void report(const QByteArray& line) {
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

QCoro::Task<> runOperation(std::shared_ptr<mirava::SecureStore> store, QString operation,
                           QString key, QString value) {
    try {
        if (operation == u"read") {
            const std::optional<QString> found = co_await store->read(key);
            report(found ? "value " + found->toUtf8().toBase64() : QByteArray("absent"));
        } else if (operation == u"write") {
            co_await store->write(key, value);
            report("done");
        } else {
            co_await store->remove(key);
            report("done");
        }
    } catch (const mirava::SecureStoreError& error) {
        report("failed " + error.message().toUtf8());
    }
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString operation = arguments.value(5);
    const bool known = (operation == u"read" && arguments.size() == 7) ||
                       (operation == u"write" && arguments.size() == 8) ||
                       (operation == u"remove" && arguments.size() == 7);
    bool waitIsNumber = false;
    const int waitMs = arguments.value(4).toInt(&waitIsNumber);
    if (!known || !waitIsNumber) {
        std::fprintf(stderr, "usage: secure_store_probe DATA_FOLDER SERVICE ENTRY WAIT_MS "
                             "read|write|remove KEY [VALUE]\n");
        return 2;
    }
    mirava::SecureStoreOptions options;
    options.keyEntry = {arguments.at(2), arguments.at(3)};
    options.keyWaitLimit = std::chrono::milliseconds(waitMs);
    const auto store = mirava::openSecureStore(arguments.at(1), options);
    QTimer::singleShot(
        0, &app, [&] { runOperation(store, operation, arguments.at(6), arguments.value(7)); });
    return QCoreApplication::exec();
}
