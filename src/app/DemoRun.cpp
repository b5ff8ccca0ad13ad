/*
 * Builds the input script and its narration from one table of steps, so what is played and what is
 * logged share their frame numbers. The narration is then looked up by frame each time events are
 * collected.
 */
#include "app/DemoRun.h"

#include <utility>

#include "data/PlayerData.h"
#include "platform/prefs/PreferenceStore.h"

namespace zr {

namespace {

struct Step {
  long long frame;
  const char* event;
  const char* narration;
};

// Two hops and a long climb, then the pilot lets go and sinks out of view.
constexpr Step steps[] = {
    {90, "keydown space", "Demo: space held in the menu starts the run; the jetpack thrusts"},
    {200, "keyup space", "Demo: letting go, the pilot falls"},
    {230, "keydown space", "Demo: thrust again"},
    {300, "keyup space", "Demo: a short drop to let an enemy pass"},
    {320, "keydown space", "Demo: a long climb towards the coins"},
    {620, "keyup space", "Demo: letting go for good; the run ends when the pilot sinks below the view"},
};

}  // namespace

DemoRun::DemoRun(int screenHeight) {
  std::string text;
  for (const Step& s : steps) {
    text += std::to_string(s.frame) + " " + s.event + "\n";
    lines.emplace(s.frame, s.narration);
  }
  // The first step becomes the text line "90 keydown space". std::get throws if parse returns
  // anything but a script, so a malformed step stops construction here.
  input = std::get<InputScript>(InputScript::parse(text, screenHeight));
  // emplace keeps an existing key, so a step at frame 900 would suppress this line.
  lines.emplace(frames, "Demo: finished");
}

void DemoRun::storeProfile(PreferenceStore& preferences) {
  PlayerData pilot;
  pilot.username = "Demo pilot";
  preferences.setString("playerData", pilot.toJson().dump());
}

void NarratedEventSource::collect(long long frame, std::vector<InputEvent>& out) {
  inner->collect(frame, out);
  if (auto it = lines.find(frame); it != lines.end()) log.info(it->second);
}

}  // namespace zr
