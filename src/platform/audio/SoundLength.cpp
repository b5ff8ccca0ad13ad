/*
 * Loads the whole file into memory and picks the decoder from its first bytes: Ogg data goes to
 * stb_vorbis, everything else is tried as WAV.
 */
#include "platform/audio/SoundLength.h"

#define STB_VORBIS_HEADER_ONLY  // libstb holds the decoder itself
#include <stb_vorbis.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/ContentFile.h"
#include "platform/audio/WavLength.h"

namespace zr {

namespace {

struct VorbisClose {
  void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};

}  // namespace

std::optional<float> soundLengthSeconds(const std::filesystem::path& path) {
  const auto bytes = readContentFile(path);
  // Both decoders take the size as an int, so a larger file is refused before the casts below.
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  if (std::string_view(*bytes).starts_with("OggS")) {
    int error = 0;
    // The decoder reads from bytes without copying them, so bytes must outlive the stream.
    const std::unique_ptr<stb_vorbis, VorbisClose> stream(stb_vorbis_open_memory(
        reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()), &error, nullptr));
    if (!stream) return std::nullopt;
    return stb_vorbis_stream_length_in_seconds(stream.get());
  }
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  // The 1 makes SDL close the memory stream itself, also when loading fails.
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, &format, &samples, &size) ==
      nullptr)
    return std::nullopt;
  SDL_FreeWAV(samples);
  return pcmLengthSeconds(size, format.freq, format.format, format.channels);
}

}  // namespace zr
