// The stored companion conversation as it comes out of the encrypted store:
// any text, decoded into messages and written back.

#include "companion/companion_history.h"

#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>

using mirava::fuzz::check;

// Accepted text must decode to a settled form: within the size limit, trimmed, not empty and with
// a known role. Encoding and decoding that form again must then lose nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto messages = mirava::companion_history::decode(stored);
    // Refused text is a normal outcome and ends the run; an accepted empty list goes on and must
    // survive the round trip too.
    if (!messages)
        return 0;
    check(messages->size() <= mirava::companion_history::keptMessages,
          "at most the kept number of messages");
    for (const mirava::MiravaChatMessage& message : *messages) {
        check(!message.content.isEmpty(), "no empty message is restored");
        check(message.content == message.content.trimmed(), "contents are trimmed");
        check(message.role == u"user" || message.role == u"assistant", "a known role");
    }
    const auto reread =
        mirava::companion_history::decode(mirava::companion_history::encode(*messages));
    // has_value() guards the dereference, so a refused reread fails the check instead of reading
    // an empty optional.
    check(reread.has_value() && *reread == *messages,
          "a written conversation reads back unchanged");
    return 0;
}
