#include "platform/http/OfflineHttpClient.h"

#include <utility>

namespace zr {

void OfflineHttpClient::get(std::string, Completion onDone) { pending.push_back(std::move(onDone)); }

void OfflineHttpClient::poll() {
  // Most frames have nothing due: they build no answer and allocate nothing.
  if (pending.empty()) return;
  // A completion may send again; that request waits for the next poll, as a real one would.
  std::vector<Completion> due = std::exchange(pending, {});
  const HttpResponse noAnswer{0, "No network: the device is offline", ""};
  for (Completion& onDone : due)
    if (onDone) onDone(noAnswer);
}

}  // namespace zr
