#pragma once
// Where the player's files live between runs. On the desktop a written file is on disk already;
// in the browser the data folder is IndexedDB mirrored in memory (loaded before the program
// starts), and each finished write is copied back to it in one transaction, so a reload finds
// the last whole file.

namespace engine::PersistentStorage {

// Called after a file of the data folder is replaced; a no-op on the desktop.
void Commit();

}  // namespace engine::PersistentStorage
