#pragma once

#include <optional>
#include <string>

#include "platform/device/ShareService.h"

namespace zr {

class Log;
struct Time;

/// Desktop sharing: copies the text to the clipboard and posts a short note for the UI to show.
class DesktopShareService final : public ShareService {
 public:
  static constexpr const char* copiedNote = "Copied to clipboard";
  static constexpr float noteSeconds = 2.0f;

  struct Note {
    std::string text;
    float postedAt = 0.0f;
  };

  DesktopShareService(Log& log, const Time& time) : log(log), time(time) {}

  void shareText(std::string_view text) override;
  /// The last note posted, with the game time it was posted.
  const std::optional<Note>& note() const { return lastNote; }
  /// True while the last note should still be on screen at game time now.
  bool isNoteVisible(float now) const { return lastNote && now - lastNote->postedAt < noteSeconds; }

 private:
  Log& log;
  const Time& time;
  std::optional<Note> lastNote;
};

}  // namespace zr
