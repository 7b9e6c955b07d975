// An answer of the service: the input is the status code, a line feed and
// then the body.

#include "fuzz_check.h"
#include "net/http_request.h"
#include "net/request_errors.h"
#include "netvane/netvane_api.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using mirava::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    // Only the first line feed separates, so the body may hold more of them: "200\n{}" gives
    // status 200 and body "{}".
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd < 0) {
        return 0;
    }
    bool isNumber = false;
    mirava::HttpResponse response;
    // toInt clears the flag for empty, non-numeric or overflowing text. Numbers outside the HTTP
    // range, such as -5 or 99999, are kept and count as no success.
    response.statusCode = input.left(lineEnd).toInt(&isNumber);
    if (!isNumber) {
        return 0;
    }
    response.body = input.mid(lineEnd + 1);
    const bool success = response.statusCode >= 200 && response.statusCode <= 299;
    try {
        const nlohmann::ordered_json object = mirava::NetvaneApi::decode(response);
        // Reached only when decode did not throw. A FormatError is accepted for any status, a
        // NetvaneApiException only outside 200 to 299, and any other exception ends the run.
        check(success, "only a 2xx answer decodes");
        check(object.is_object(), "a decoded answer is an object");
    } catch (const mirava::FormatError&) {
    } catch (const mirava::NetvaneApiException&) {
        check(!success, "a 2xx answer is never a service error");
    }
    return 0;
}
