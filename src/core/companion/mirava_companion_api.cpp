/*
 * Sends the conversation and the user's facts to the chat service and returns the checked reply
 * text. One call builds the JSON body, posts it with the access token, and passes the answer
 * through status, JSON and content checks. A failure at any of these checks leaves as an
 * exception, which the caller meets at its co_await.
 */
#include "companion/mirava_companion_api.h"

#include "net/http_request.h"
#include "net/json_text.h"
#include "net/request_errors.h"
#include "net/strict_utf8.h"
#include "netvane/netvane_api.h"

#include <nlohmann/json.hpp>

namespace mirava {
namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The members in the order the service expects them.
QByteArray requestBody(const CompanionFacts& facts, const QList<MiravaChatMessage>& conversation) {
    nlohmann::ordered_json messages = nlohmann::ordered_json::array();
    // The newest messages are kept, so the user's new message at the end is included: of 30
    // messages the first six are left out.
    for (const MiravaChatMessage& message :
         takeLast(conversation, MiravaCompanionApi::sentMessages))
        messages.push_back(message.toJson());

    // An ordered_json object writes its members in the order they are added, so moving a line
    // below changes the body; the plain json type would sort them by name.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["installation_id"] = utf8(facts.installationId);
    body["name"] = utf8(facts.userName);
    body["assistant_name"] = utf8(facts.assistantName);
    body["assistant_gender"] = utf8(facts.assistantGender);
    body["birthday"] = utf8(facts.birthday);
    body["sign"] = utf8(facts.sign);
    body["cycle_enabled"] = facts.cycleEnabled;
    body["cycle_configured"] = facts.cycleConfigured;
    body["journal_enabled"] = facts.journalEnabled;
    body["journal_started"] = facts.journalStarted;
    body["messages"] = std::move(messages);
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw and the request would not be sent.
    return QByteArray::fromStdString(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QString replyText(const HttpResponse& response) {
    const QString text = decodeUtf8Strictly(response.body);
    // The status is judged before the JSON is parsed, so an error page in another format still
    // gives its status code.
    if (response.statusCode != 200)
        throw ChatStatusError(response.statusCode);
    const std::optional<nlohmann::ordered_json> object = parseJsonObject(text);
    if (!object)
        throw FormatError(QStringLiteral("chat answer is not a JSON object"));
    // Only text is a reply; a number or a list shown as one would read as
    // the assistant's words.
    const auto member = object->find("reply");
    // A missing or null reply passes this test and is reported as "empty_reply" below.
    if (member != object->end() && !member->is_null() && !member->is_string())
        throw FormatError(QStringLiteral("chat reply is not a JSON string"));
    const QString reply = jsonTextMember(*object, "reply").trimmed();
    if (reply.isEmpty())
        throw FormatError(QStringLiteral("empty_reply"));
    return reply;
}

} // namespace

ChatStatusError::ChatStatusError(int statusCode)
    : std::runtime_error("chat_" + std::to_string(statusCode)), m_statusCode(statusCode) {}

QString ChatStatusError::message() const {
    return QString::fromStdString(what());
}

MiravaCompanionApi::MiravaCompanionApi(ServiceConfig config, RequestLimits limits)
    : m_config(std::move(config)), m_limits(limits) {}

// Everything the request needs is copied before the first suspension, so a
// caller may drop this client while the request is in flight.
QCoro::Task<QString> MiravaCompanionApi::reply(CompanionFacts facts,
                                               QList<MiravaChatMessage> conversation) const {
    HttpRequest request;
    request.method = QByteArrayLiteral("POST");
    // The path is joined to the base as plain text; no slash is added or removed between them.
    request.url = QUrl(m_config.apiBaseUrl() + QString::fromUtf16(netvane_paths::chat));
    request.headers.append(
        {QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json; charset=utf-8")});
    request.headers.append({QByteArrayLiteral("authorization"),
                            QByteArrayLiteral("Bearer ") + m_config.accessToken.toUtf8()});
    request.body = requestBody(facts, conversation);
    const HttpResponse response = co_await sendHttpRequest(m_config, std::move(request), m_limits);
    co_return replyText(response);
}

} // namespace mirava
