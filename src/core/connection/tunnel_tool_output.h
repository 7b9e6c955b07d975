#pragma once

#include <QString>

namespace mirava {

// Whether the output of "sc.exe query" shows a running service: the state
// code 4 after a colon, or the word RUNNING, in either stream, any case.
bool serviceQueryShowsRunning(const QString& standardOutput, const QString& standardError);

// The bytes received through the tunnel from the output of
// "awg.exe show <tunnel> transfer": one "public-key received sent" line per
// peer. Lines with fewer than three fields are skipped, a received field
// that is not an integer counts as 0, and a sum beyond 64 bits gives 0.
qint64 receivedBytesFromTransfer(const QString& standardOutput);

} // namespace mirava
