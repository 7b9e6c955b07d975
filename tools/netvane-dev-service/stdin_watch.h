#pragma once

namespace mirava {

// Quits the application once standard input reaches its end, so that a
// service started by a test or a script never outlives its parent: the pipe
// closes when the parent exits, however it exits.
void quitWhenStdinCloses();

} // namespace mirava
