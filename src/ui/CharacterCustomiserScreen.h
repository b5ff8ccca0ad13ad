#pragma once

namespace zr {

struct Catalog;
class Scene;

/// Screen 3: the character and jetpack pickers over the current chapter's backdrop, the coin
/// balance, the info dialog and the back button to the boot loader. The catalog must outlive
/// the screen.
void buildCharacterCustomiserScreen(Scene& scene, const Catalog& catalog);

}  // namespace zr
