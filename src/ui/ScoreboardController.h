#pragma once

#include <string>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

class GameObject;
class Image;
class PixelPanelGenerator;
class ScrollView;
class WebApiClient;
struct RankWrapper;
enum class WebResponse;

/// Screen 4: the current chapter's online scoreboard in a scrolling list, the player's own rank
/// row, a status line while loading and on failure, dressed in the chapter's colours and backdrop.
/// Both web requests go out when the screen starts; their answers may come in either order.
class ScoreboardController final : public Component {
 public:
  /// The screen's objects, as the layout built them; all live as long as the screen.
  struct Fields {
    /// The own row; its first three text labels show rank, name and high score.
    GameObject& yourRank;
    /// Its first text label carries the status line.
    GameObject& statusPanel;
    GameObject& scoreContainer;
    /// Rows are added as its children, stacked from the top.
    GameObject& scoreListContainer;
    /// One list row with three text labels: position, name, high score.
    ObjectModel scoreRowModel;
    ScrollView& scoreScrollRect;
    WebApiClient& dataController;
    PixelPanelGenerator& containerBackground;
    Image& backgroundImage;
  };

  explicit ScoreboardController(Fields fields) : fields(std::move(fields)) {}

  /// Fills the own row: rank followed by ".", the profile's name and the local high score.
  void updatePlayerData(const std::string& rank);
  /// Back to the main screen through the boot loader; nothing needs saving.
  void onBackButtonClick();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void updateScoreboardData(const RankWrapper& rankWrapper);
  void initBackgrounds();
  void onScoreboardData(WebResponse response, const std::string& body);
  void setStatus(const std::string& line);

  Fields fields;
};

}  // namespace zr
