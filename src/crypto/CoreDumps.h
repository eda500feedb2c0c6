#pragma once

// Protected values turn back into plain text with the built-in protection key, and secrets pass through memory in
// the clear while they are used, so a core dump of the process would hand them to whoever reads it. Called first
// thing in main by both programs: the core size limit becomes 0 (soft and hard, so that nothing below can raise it
// again) and the process is marked not dumpable, which also keeps other processes of the same user from attaching
// to it or reading its memory through /proc. Returns false when either step failed.
bool DisableCoreDumps();
