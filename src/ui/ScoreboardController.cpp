/*
 * Fills a ready-built screen with data from two web requests. onStart loads the profile, shows the
 * loading line, dresses the screen and sends both requests. The scoreboard answer either becomes
 * rows in the list or a status line, while the rank answer fills the player's own row; neither
 * waits for the other. Label texts are found by their order in the hierarchy, so the controller
 * and the layout have to agree on that order.
 */
#include "ui/ScoreboardController.h"

#include <vector>

#include "data/ChapterTemplate.h"
#include "net/GameUtil.h"
#include "net/RankWrapper.h"
#include "net/WebApiClient.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace zr {

namespace {

constexpr float containerBorderRatio = 0.005f;

// Text labels in hierarchy order, inactive ones included: the layout decides which are shown.
std::vector<Text*> labels(const GameObject& object) {
  std::vector<Text*> found;
  object.getComponentsInChildren<Text>(found, true);
  return found;
}

}  // namespace

void ScoreboardController::onStart() {
  fields.dataController.init();
  fields.scoreContainer.setActive(true);
  // Set before the request goes out, so that an answer replaces this line and is never overwritten
  // by it.
  setStatus("Loading...");
  initBackgrounds();
  // Both callbacks hold a bare this, so the controller has to be alive when an answer arrives.
  fields.dataController.getScoreboardData(
      [this](WebResponse response, const std::string& body) { onScoreboardData(response, body); });
  fields.dataController.getPlayerRankData([this](WebResponse response, int rank) {
    // A failed request still fills the row: rank 12 shows as "12.", a failure as "-.".
    updatePlayerData(response == WebResponse::SUCCESS ? std::to_string(rank) : "-");
  });
}

void ScoreboardController::onUpdate() {
  // The desktop's Escape key stands in for the device's back gesture.
  if (services().input.wasKeyPressed(Key::Escape)) onBackButtonClick();
}

void ScoreboardController::initBackgrounds() {
  const ChapterTemplate* chapter = fields.dataController.getCurrentChapter();
  // Without a chapter the panel colours and backdrop stay as the screen builder set them.
  if (chapter == nullptr) {
    services().log.warning("Could not initBackground in ScoreboardScene, No CurrentChapter set!");
    return;
  }
  fields.containerBackground.updateColorsAsync(chapter->getPixelPanelOptions(), containerBorderRatio);
  // The empty check has to come first, since front() on an empty list is undefined.
  if (!chapter->levels.empty() && chapter->levels.front().transitionBackground) {
    fields.backgroundImage.setSprite(chapter->levels.front().transitionBackground);
  } else {
    services().log.warning(
        "Could not set background in ScoreboardScene, \r\n                             first level in chapter or "
        "transitionimage is missing!");
  }
}

void ScoreboardController::onScoreboardData(WebResponse response, const std::string& body) {
  if (response != WebResponse::SUCCESS) {
    setStatus("No data to show");
    return;
  }
  RankWrapper rankWrapper;
  // Only JSON errors are caught here; the detail goes to the log and the player sees the short
  // line.
  try {
    rankWrapper = RankWrapper::fromScoreboardText(body, services().log);
  } catch (const nlohmann::json::exception& error) {
    setStatus("Error parsing Json to Data");
    services().log.info(error.what());
    return;
  }
  fields.statusPanel.setActive(false);
  updateScoreboardData(rankWrapper);
}

void ScoreboardController::updateScoreboardData(const RankWrapper& rankWrapper) {
  // A row takes 8 percent of the display height, so 1000 pixels give rows of 80.
  const float rowHeight = static_cast<float>(services().display.height()) / 100.0f * 8.0f;
  float top = 0.0f;
  for (std::size_t i = 0; i < rankWrapper.ranks.size(); ++i) {
    // An unreadable row was reported when read; the rows after it keep their places' numbers.
    if (!rankWrapper.ranks[i]) continue;
    const Rank& entry = *rankWrapper.ranks[i];
    GameObject& row = scene().instantiate(fields.scoreRowModel, {}, {}, &fields.scoreListContainer);
    const std::vector<Text*> texts = labels(row);
    // A row with fewer than three labels stays in the list with its texts unset.
    if (texts.size() >= 3) {
      texts[0]->setText(std::to_string(i + 1) + ".");
      texts[1]->setText(entry.username);
      texts[2]->setText(std::to_string(entry.highscore));
    }
    RectTransform& rect = RectTransform::require(row);
    // The row model stretches between the list's sides, so a width delta of 0 means the full
    // width.
    rect.setSizeDelta({0.0f, rowHeight});
    // The list has no layout group of its own: rows stack downwards from its top edge.
    rect.setAnchoredPosition({0.0f, -top});
    // Only placed rows move top on. If the second of three entries is unreadable, the rows read
    // "1." and "3." with no gap between them.
    top += rowHeight;
  }
  RectTransform& list = RectTransform::require(fields.scoreListContainer);
  // The list becomes as high as its rows together, 800 for ten rows of 80, and keeps its width
  // delta.
  list.setSizeDelta({list.sizeDelta().x, top});
  fields.scoreScrollRect.setNormalizedPosition(1.0f);
}

// Name and high score come from the local data, so they are filled in even when the rank request
// failed. With fewer than three labels nothing changes.
void ScoreboardController::updatePlayerData(const std::string& rank) {
  const std::vector<Text*> texts = labels(fields.yourRank);
  if (texts.size() < 3) return;
  texts[0]->setText(rank + ".");
  texts[1]->setText(fields.dataController.playerData ? fields.dataController.playerData->username : "");
  texts[2]->setText(std::to_string(fields.dataController.getCurrentChapterHighscore()));
}

void ScoreboardController::onBackButtonClick() { GameUtil::startMain(services().screens); }

// Turns the panel on again each time, so a line can also be shown after the panel was hidden.
void ScoreboardController::setStatus(const std::string& line) {
  fields.statusPanel.setActive(true);
  if (Text* status = fields.statusPanel.getComponentInChildren<Text>(true)) status->setText(line);
}

}  // namespace zr
