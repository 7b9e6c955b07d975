/*
 * Turns the command line into options, prepares the data folder and the TLS certificate, then
 * opens the listeners and runs the event loop. The order matters: the certificate is stored inside
 * the data folder, and the service takes its TLS configuration when constructed. A std::exception
 * from a step becomes one line on stderr and exit code 1.
 */
#include "netvane_dev_service.h"
#include "service_options.h"
#include "stdin_watch.h"
#include "tls_setup.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <stdexcept>

// Starts the reference service and prints, in this order, the certificate's
// PEM path, the admin address and the "listening on" line that starters wait
// for.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("netvane-dev-service"));
    try {
        const mirava::ServiceOptions options = mirava::ServiceOptions::parse(app.arguments());
        if (!QDir().mkpath(options.dataDir))
            throw std::runtime_error("cannot create the data folder " +
                                     options.dataDir.toStdString());
        const mirava::ServiceCertificate certificate =
            mirava::ensureServiceCertificate(options.dataDir);
        mirava::NetvaneDevService service(options, certificate.configuration);
        service.start();
        std::printf("certificate %s\n", qUtf8Printable(certificate.certificatePath));
        std::printf("admin on http://127.0.0.1:%u\n", unsigned(service.adminPort()));
        std::printf("listening on https://127.0.0.1:%u\n", unsigned(service.port()));
        // Output to a pipe is normally block-buffered, so without the flush a waiting starter
        // would not see the lines while the service runs.
        std::fflush(stdout);
        if (options.stopOnStdinEnd)
            mirava::quitWhenStdinCloses();
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "netvane-dev-service: %s\n", error.what());
        return 1;
    }
}
