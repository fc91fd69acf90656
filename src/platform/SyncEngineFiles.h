// The files a sync engine (Syncthing) puts into a folder it carries: conflict copies of files two
// machines changed at once, and the temporary files it writes before renaming them into place.
// They are never clips, tree files or leftovers of this program.
#pragma once

#include <string>

namespace platform {

// Takes a bare name or a path (only the part after the last "/" counts).
//   conflict copies  "C17.sync-conflict-20261219-104500-ABCDEFG.zvc", "Zorvex.sync-conflict-….zvp"
//   temporary files  ".syncthing.C17.zvc.tmp", "~syncthing~C17.zvc.tmp"
bool IsSyncEngineFile(const std::string& name);
bool IsSyncConflictCopy(const std::string& name);
// A conflict copy of the file named original ("Zorvex.zvp" → "Zorvex.sync-conflict-….zvp").
bool IsSyncConflictCopyOf(const std::string& name, const std::string& original);

} // namespace platform
