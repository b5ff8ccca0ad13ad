/*
 * Builds the scoreboard screen's objects in code and hands them to a ScoreboardController. The
 * data controller comes first, because the sounds and the controller need it, then the canvas with
 * backdrop, title, list container, own rank row and back button. One helper makes the three labels
 * for the headings, the list rows and the own row, so their columns match and the controller can
 * fill them by index. The list starts empty; its rows are made later from the row model.
 */
#include "ui/ScoreboardScreen.h"

#include <array>

#include "data/DataContainerTemplate.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "ui/ScoreboardController.h"
#include "ui/UiKit.h"

namespace zr {

namespace {

using Place = UiKit::Place;

constexpr float panelWidth = 480.0f;
// The list's inset from the container's frame; the column titles sit in the top inset.
constexpr float listInset = 16.0f;
constexpr float listTop = 60.0f;
// 480 - 2 * 16 = 448, the same width as the list inside its insets.
constexpr float rowWidth = panelWidth - 2.0f * listInset;
constexpr float labelHeight = 30.0f;
constexpr float nameWidth = 250.0f;
constexpr Color dusk = Color::fromBytes(31, 44, 84);
constexpr Color separator{1.0f, 1.0f, 1.0f, 0.25f};

// Position, name and high score in the order the controller fills them. Long names are cut at
// their box so they never run into the score.
std::array<Text*, 3> rowLabels(Scene& scene, GameObject& row) {
  // Creation order matters: the controller collects the labels in hierarchy order and writes
  // position, name and high score to indexes 0, 1 and 2.
  Text& position = UiKit::label(scene, row, "Position", "", 3, {{0.0f, 0.5f}, {8.0f, 2.0f}, {72.0f, labelHeight}},
                                TextAnchor::MiddleLeft);
  GameObject& nameBox = UiKit::element(scene, row, "NameBox", {{0.0f, 0.5f}, {84.0f, 0.0f}, {nameWidth, labelHeight}});
  // The name label sits inside this box and is as wide as it, so clipping the box's children is
  // what cuts a long name.
  RectTransform::require(nameBox).setClipsChildren(true);
  Text& name = UiKit::label(scene, nameBox, "Name", "", 3, {{0.0f, 0.5f}, {0.0f, 2.0f}, {nameWidth, labelHeight}},
                            TextAnchor::MiddleLeft);
  Text& highscore = UiKit::label(scene, row, "Highscore", "", 3, {{1.0f, 0.5f}, {-8.0f, 2.0f}, {112.0f, labelHeight}},
                                 TextAnchor::MiddleRight);
  return {&position, &name, &highscore};
}

// Stretches across the list's width; the controller sets its height and place.
ObjectModel rowModel() {
  return {"ScoreRow", [](GameObject& row) {
            RectTransform& rect = RectTransform::require(row);
            // Rows are a share of the screen's height, placed in screen pixels.
            rect.setScreenPixelUnits(true);
            // Both anchors lie on the parent's top edge, from side to side. With the pivot on the
            // row's own top edge, an anchored y of -80 puts the row's top 80 below the list's top.
            rect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            rect.setPivot({0.5f, 1.0f});
            Scene& scene = row.scene();
            // The returned pointers are not needed here, because the controller looks the labels
            // up again in each row it instantiates.
            rowLabels(scene, row);
            GameObject& line = scene.createObject("Separator", &row);
            RectTransform& lineRect = RectTransform::require(line);
            // Anchored to the row's bottom edge across its full width, so the line follows
            // whatever height the controller gives the row.
            lineRect.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            lineRect.setPivot({0.5f, 0.0f});
            lineRect.setSizeDelta({0.0f, 2.0f});
            Image& image = line.addComponent<Image>();
            image.setColor(separator);
            // The line is only decoration and must not be a target for touches.
            image.setRaycastTarget(false);
          }};
}

// Screen-filling picture; until the current chapter's backdrop arrives it shows the first
// chapter's, or plain dusk when the catalog has none.
Image& buildBackdrop(Scene& scene, GameObject& canvas, const DataContainerTemplate& dataContainer) {
  Image& image = UiKit::fill(scene, canvas, "Backdrop").addComponent<Image>();
  image.setRaycastTarget(false);
  // Both lists are checked before front() is used on them; the && stops at the first empty one.
  const bool hasLevel = !dataContainer.chapters.empty() && !dataContainer.chapters.front().levels.empty();
  if (hasLevel && dataContainer.chapters.front().levels.front().transitionBackground) {
    image.setSprite(dataContainer.chapters.front().levels.front().transitionBackground);
  } else {
    image.setColor(dusk);
  }
  return image;
}

}  // namespace

// Expects a scene to fill and returns the controller, which is a component of the canvas object
// and so belongs to the scene, not to the caller.
ScoreboardController& buildScoreboardScreen(Scene& scene, const DataContainerTemplate& dataContainer,
                                            const GameSettings& settings, const ScreenSounds& sounds) {
  Services& services = scene.services();
  // The camera clears to the same dusk that the backdrop falls back to.
  scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = dusk;
  auto& dataController = scene.createObject("DataController")
                             .addComponent<WebApiClient>(services.log, services.preferences, dataContainer,
                                                         services.http, services.reachability, settings);
  UiKit::clickSound(scene, dataController, sounds.click);
  UiKit::menuMusic(scene, dataController, sounds.menuMusic);
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  Image& backdrop = buildBackdrop(scene, canvas, dataContainer);
  UiKit::label(scene, canvas, "Title", "SCOREBOARD", 5, {{0.5f, 1.0f}, {0.0f, -40.0f}, {520.0f, 50.0f}});

  GameObject& container =
      UiKit::element(scene, canvas, "ScoreContainer", {{0.5f, 1.0f}, {0.0f, -110.0f}, {panelWidth, 560.0f}});
  // These are starting colours; the controller replaces them with the current chapter's when there
  // is one.
  PixelPanelGenerator& containerBackground = UiKit::pixelPanel(container, ColorUtil::settingPanelsBackground);
  // Same value as the controller's containerBorderRatio, so the border keeps its share when the
  // chapter's colours come in. Change both together.
  containerBackground.borderRatio = 0.005f;
  GameObject& header = UiKit::element(scene, container, "Header", {{0.5f, 1.0f}, {0.0f, -16.0f}, {rowWidth, 36.0f}});
  // The headings use the row helper and the row width, which keeps each title above its column.
  const std::array<Text*, 3> titles = rowLabels(scene, header);
  titles[0]->setText("#");
  titles[1]->setText("NAME");
  titles[2]->setText("BEST");

  GameObject& list = scene.createObject("ScoreScrollRect", &container);
  RectTransform& listRect = RectTransform::require(list);
  listRect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The offsets leave 16 free at the left, right and bottom and 60 at the top. In the 560 high
  // container the list is 560 - 16 - 60 = 484 high, and the header, ending at 16 + 36 = 52, stays
  // clear of it.
  listRect.setOffsetMin({listInset, listInset});
  listRect.setOffsetMax({-listInset, -listTop});
  ScrollView& scrollView = list.addComponent<ScrollView>();
  GameObject& content = scene.createObject("ScoreListContainer", &list);
  RectTransform& contentRect = RectTransform::require(content);
  // As high as its rows, in screen pixels.
  contentRect.setScreenPixelUnits(true);
  contentRect.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect.setPivot({0.5f, 1.0f});
  // Zero height until the controller has placed the rows; the width follows the list through the
  // anchors.
  contentRect.setSizeDelta({0.0f, 0.0f});
  scrollView.setContent(contentRect);

  GameObject& status = UiKit::element(scene, container, "StatusPanel", {{0.5f, 0.5f}, {}, {rowWidth, 40.0f}});
  // The text starts empty; the controller writes the first line when it starts.
  UiKit::label(scene, status, "StatusText", "", 3, {{0.5f, 0.5f}, {}, {rowWidth, 40.0f}});

  GameObject& yourRank = UiKit::element(scene, canvas, "YourRank", {{0.5f, 0.0f}, {0.0f, 148.0f}, {panelWidth, 80.0f}});
  UiKit::pixelPanel(yourRank, ColorUtil::unlockedUse);
  GameObject& ownRow = UiKit::element(scene, yourRank, "OwnRow", {{0.5f, 0.5f}, {}, {rowWidth, 80.0f}});
  // The labels sit one level deeper than in a list row, under OwnRow. The controller is given
  // yourRank and searches all its children, so it still finds them in the same order.
  rowLabels(scene, ownRow);

  Button& back = UiKit::button(scene, canvas, "BackButton", "BACK", ColorUtil::onButton,
                               {{0.5f, 0.0f}, {0.0f, 40.0f}, {240.0f, 80.0f}}, 4);
  // The values follow the order in which Fields declares its members. The first four are all
  // GameObject references, so swapping two of them would still compile and fill the wrong object.
  auto& controller = canvas.addComponent<ScoreboardController>(ScoreboardController::Fields{
      yourRank, status, container, content, rowModel(), scrollView, dataController, containerBackground, backdrop});
  // Added last because the listener needs the controller; it refers to the component itself, not
  // to a local copy.
  back.addListener([&controller] { controller.onBackButtonClick(); });
  return controller;
}

}  // namespace zr
