/*
 * Walks the text once, byte by byte, tracking bracket depth and string state, so the check itself
 * needs no recursion.
 */
#include "net/json_nesting.h"

namespace mirava {

bool isJsonNestingWithinLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The byte after a backslash is skipped, so in "a\"[" the bracket still counts as
            // string content.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonNesting) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace mirava
