#pragma once

namespace mirava::test {

// How long a test waits for something that is bound to happen (a reply from a
// local server, a thread's result, an animation's end). Generous, because a
// busy or instrumented machine can be many times slower than an idle one; a
// passing wait ends as soon as its condition holds.
inline constexpr int patienceMs = 30000;

} // namespace mirava::test
