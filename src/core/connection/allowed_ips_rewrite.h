#pragma once

#include <QString>

namespace mirava {

// Splits full-tunnel routes in the AllowedIPs lines of a tunnel
// configuration: "0.0.0.0/0" becomes "0.0.0.0/1, 128.0.0.0/1" and "::/0"
// becomes "::/1, 8000::/1". A line whose key is AllowedIPs (any case, blanks
// around the key and the equals sign) and whose value is not empty is
// rewritten as "AllowedIPs = " and the value; blank lines directly before it
// are dropped. Every other line, and every line break, stays as it is.
QString rewriteAllowedIps(const QString& configText);

} // namespace mirava
