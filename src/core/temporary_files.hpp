#pragma once
// The temporary files of player-file writes that never finished.

namespace cragholm {

// Removes, from the documents folder and the heroes folder, every temporary
// file our atomic writer left there ("<file>.tmp<pid>-<n>") whose process
// has ended: what a save killed half-way leaves behind. A file of a process
// that still runs is left alone, and so is any other file. Logs how many
// files each folder lost.
void removeStaleTemporaryFiles();

}  // namespace cragholm
