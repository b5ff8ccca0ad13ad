#include <SDL_main.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Application.h"

int main(int argc, char** argv) {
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
