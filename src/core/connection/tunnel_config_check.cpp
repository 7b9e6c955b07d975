/*
 * Judges a configuration by searching its text, without parsing it.
 */
#include "connection/tunnel_config_check.h"

#include <QRegularExpression>

namespace mirava {

bool isInstallableTunnelConfig(const QString& configText) {
    // Matched at the start of each line, after blanks: "  postup = x" is refused, "# PostUp = x"
    // is not. Built once, on the first call.
    static const QRegularExpression scriptHook(
        QStringLiteral(R"(^[ \t]*(Pre|Post)(Up|Down)[ \t]*=)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return configText.contains(QLatin1StringView("[Interface]")) &&
           configText.contains(QLatin1StringView("[Peer]")) &&
           !scriptHook.match(configText).hasMatch();
}

} // namespace mirava
