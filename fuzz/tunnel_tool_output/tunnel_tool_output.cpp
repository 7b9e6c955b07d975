// The output of the Windows service query and of the tunnel tool's transfer
// query: any text, read for the running state and the received bytes.

#include "connection/tunnel_tool_output.h"

#include "fuzz_check.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <limits>

using mirava::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line break splits the input into the two streams.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString output = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString error = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    const bool running = mirava::serviceQueryShowsRunning(output, error);
    const QString upper = (output + u'\n' + error).toUpper();
    if (!upper.contains(u':') && !upper.contains(QLatin1StringView("RUNNING")))
        check(!running, "without a state code or the word RUNNING nothing runs");
    check(
        mirava::serviceQueryShowsRunning(
            output + QLatin1StringView("\r\n        STATE              : 4  RUNNING \r\n"), error),
        "a running state line is found whatever surrounds it");

    const QString transfer = QString::fromUtf8(bytes);
    const qint64 received = mirava::receivedBytesFromTransfer(transfer);
    const qint64 withOneMorePeer =
        mirava::receivedBytesFromTransfer(transfer + QLatin1StringView("\nbW9yZQ==\t5\t1\n"));
    if (received != 0 && received <= std::numeric_limits<qint64>::max() - 5)
        check(withOneMorePeer == received + 5, "one more peer line adds its received bytes");
    return 0;
}
