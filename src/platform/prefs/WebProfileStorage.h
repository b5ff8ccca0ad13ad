#pragma once

namespace zr {

/// Copies the profile folder (an IndexedDB file system mounted by the page before the game
/// starts) out to IndexedDB. Returns at once; a copy still running is followed by one more.
void syncProfileOut();

}  // namespace zr
