#pragma once

#include <optional>
#include <string>

namespace zr {

/// The short note a share service posts ("Copied to clipboard"), shown for a moment by the
/// device overlay.
class ShareNote {
 public:
  static constexpr float seconds = 2.0f;

  struct Note {
    std::string text;
    float postedAt = 0.0f;
  };

  void post(std::string text, float now) { lastNote = Note{std::move(text), now}; }
  /// The last note posted, with the game time it was posted.
  const std::optional<Note>& last() const { return lastNote; }
  /// True while the last note should still be on screen at game time now.
  bool isVisible(float now) const { return lastNote && now - lastNote->postedAt < seconds; }

 private:
  std::optional<Note> lastNote;
};

}  // namespace zr
