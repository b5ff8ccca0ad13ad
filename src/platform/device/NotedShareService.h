#pragma once

#include "platform/core/Time.h"
#include "platform/device/ShareNote.h"
#include "platform/device/ShareService.h"

namespace zr {

class Log;

/// A share service that tells the player with a short note when it copied the text to the
/// clipboard; the device overlay shows the note.
class NotedShareService : public ShareService {
 public:
  static constexpr const char* copiedNote = "Copied to clipboard";

  const ShareNote& notes() const { return posted; }

 protected:
  NotedShareService(Log& log, const Time& time) : log(log), time(time) {}

  void noteCopied() { posted.post(copiedNote, time.time); }

  Log& log;

 private:
  const Time& time;
  ShareNote posted;
};

}  // namespace zr
