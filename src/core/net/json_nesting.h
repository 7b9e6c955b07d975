#pragma once

#include <string_view>

namespace mirava {

// The deepest nesting of arrays and objects accepted in JSON from outside.
// Copying, comparing and writing JSON recurse once per level, so a text of a
// few hundred kilobytes of brackets would otherwise exhaust the stack; no
// record the application reads nests deeper than a few levels.
inline constexpr int maxJsonNesting = 64;

// Whether the arrays and objects of the JSON `text` nest no deeper than
// `maxJsonNesting`. Brackets inside strings don't count. Says nothing about
// whether the text is valid JSON.
bool isJsonNestingWithinLimit(std::string_view text);

} // namespace mirava
