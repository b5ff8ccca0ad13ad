#include <SDL_main.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"

namespace {

// Each screen builds its pixel panels afresh: several large pictures. By default glibc maps every
// large block on its own and gives the pages back when it is freed, so every rebuild pays for new
// zeroed pages (page faults) in its first frame. Keeping freed memory in the heap lets the next
// build reuse those pages; the game's peak memory stays the same.
void keepFreedMemory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest glibc takes on 64-bit systems
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = zr::AppOptions::parse(args);
  if (auto* error = std::get_if<zr::AppOptions::Error>(&parsed)) {
    std::fprintf(stderr, "zephyrun: %s\n\n%s", error->message.c_str(), zr::Application::usage().c_str());
    return 2;
  }
  auto& options = std::get<zr::AppOptions>(parsed);
  if (options.help) {
    std::fputs(zr::Application::usage().c_str(), stdout);
    return 0;
  }
  // A failure to start is a readable line (the web page shows it), not a bare abort.
  try {
    return zr::Application(std::move(options)).run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zephyrun: %s\n", error.what());
    return 1;
  }
}
