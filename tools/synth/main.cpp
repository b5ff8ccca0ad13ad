// zr-synth NAME OUT.wav   render one sound recipe
// zr-synth --list         print the recipe names
#include <fstream>
#include <iostream>

#include "synth/Recipes.h"
#include "synth/Wav.h"

int main(int argc, char** argv) {
  // Rendering and the WAV header must use the same rate, or the sound plays at the wrong pitch and
  // speed.
  constexpr int kSampleRate = 22050;
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const auto& name : zr::recipeNames()) std::cout << name << "\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "usage: zr-synth NAME OUT.wav | zr-synth --list\n";
    return 2;
  }
  std::vector<float> samples;
  // Rendering comes before the output is opened, so an unknown name leaves an existing file
  // untouched.
  if (!zr::renderRecipe(argv[1], kSampleRate, samples)) {
    std::cerr << "zr-synth: unknown recipe '" << argv[1] << "'\n";
    return 1;
  }
  auto bytes = zr::encodeWav(samples, kSampleRate);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // This also catches a failed open, after which the write does nothing.
  if (!out) {
    std::cerr << argv[2] << ": cannot write file\n";
    return 1;
  }
  return 0;
}
