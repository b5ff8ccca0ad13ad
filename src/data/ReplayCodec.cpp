/*
 * Turns a recorded run into a compact byte string and back, and moves it to and from files. The
 * layout is a magic text, a format version, the run's fixed facts, the frame durations, the thrust
 * runs and a checksum over everything before it. Encoding and decoding must go through the fields
 * in the same order and widths, so a change to one needs the other and a new version number. The
 * decoder's reader remembers failure, which lets decode read on and judge the results together at
 * the end.
 */
#include "data/ReplayCodec.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/prefs/AtomicFile.h"

namespace zr {

namespace {

constexpr std::string_view magic = "ZRRP";
// No frame is longer than the engine's clamp; a longer one is not a recorded frame.
constexpr double longestFrame = 0.1;

// The bits of a value as another type of the same size (the browser's libc++ has no std::bit_cast).
template <class To, class From>
To bitsAs(From value) {
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &value, sizeof out);
  return out;
}

std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : bytes) {
    // Without the cast, a byte of 0x80 or more could be sign-extended where char is signed, and
    // the sum would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02. Values below 128 take one byte.
void putVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7f) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Interleaves the signs so that small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3. The
// shift is done unsigned to avoid signed overflow.
std::uint64_t zigzag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t unzigzag(std::uint64_t raw) {
  return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
}

void putSigned(std::string& out, std::int64_t value) { putVarint(out, zigzag(value)); }

void putFixed(std::string& out, std::uint64_t value, int bytes) {
  // Lowest byte first whatever the machine's own byte order, so files can move between platforms.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads from the front of the bytes; a read past the end leaves it failed for good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest(bytes) {}

  bool failed() const { return truncated; }
  std::size_t remaining() const { return rest.size(); }

  std::uint64_t varint() {
    std::uint64_t value = 0;
    // Ten bytes are enough for 64 bits. If the tenth still announces another, the number is marked
    // overlong, which is kept apart from truncation so that decode can call the file corrupt.
    for (int shift = 0; shift < 64; shift += 7) {
      if (rest.empty()) return fail();
      const auto byte = static_cast<unsigned char>(rest.front());
      rest.remove_prefix(1);
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    overlong = true;
    return 0;
  }
  std::int64_t signedVarint() { return unzigzag(varint()); }
  std::uint64_t fixed(int bytes) {
    if (rest.size() < static_cast<std::size_t>(bytes)) return fail();
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest[static_cast<std::size_t>(i)])) << (8 * i);
    rest.remove_prefix(static_cast<std::size_t>(bytes));
    return value;
  }
  bool malformed() const { return overlong; }

 private:
  std::uint64_t fail() {
    truncated = true;
    // Emptying the rest makes each later read fail as well, so callers may go on and ask failed()
    // once.
    rest = {};
    return 0;
  }

  std::string_view rest;
  bool truncated = false;
  bool overlong = false;
};

// Gives no value outside its bounds instead of stopping, so decode can finish reading and check
// the checksum before it judges the content.
std::optional<int> smallInt(std::int64_t value) {
  if (value < -1'000'000 || value > 1'000'000'000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string ReplayCodec::encode(const Replay& replay) {
  std::string out(magic);
  putVarint(out, formatVersion);
  putFixed(out, replay.contentVersion, 8);
  putSigned(out, replay.chapterId);
  putSigned(out, replay.playerId);
  putSigned(out, replay.jetpackId);
  putFixed(out, replay.seed, 8);
  // Stored as raw bits, because a replay needs the starting state back exactly and not rounded.
  for (const float value : {replay.startX, replay.startY, replay.startSpeedX, replay.startSpeedY})
    putFixed(out, bitsAs<std::uint32_t>(value), 4);
  putSigned(out, replay.score);
  putSigned(out, replay.coins);
  putSigned(out, replay.deathStep);
  putVarint(out, replay.durations().size());
  long long previousMicros = 0;
  for (const Replay::DurationRun& run : replay.durations()) {
    // A whole number of microseconds (the window's clock) is stored as its difference from the
    // previous one, tagged 1; any other length as its bits, tagged 0.
    const auto micros = static_cast<long long>(std::llround(run.seconds * 1e6));
    // Taken only if dividing by 1e6, as decode does, gives back the identical double. After a
    // frame of 16666 microseconds, one of 16667 differs by 1, which becomes 2 by zigzag and 5 with
    // the tag: a single byte.
    if (static_cast<double>(micros) / 1e6 == run.seconds) {
      putVarint(out, (zigzag(micros - previousMicros) << 1) | 1u);
      // Moves on only for whole-microsecond lengths; decode keeps its own copy by the same rule,
      // or the differences would drift apart.
      previousMicros = micros;
    } else {
      putVarint(out, 0);
      putFixed(out, bitsAs<std::uint64_t>(run.seconds), 8);
    }
    putVarint(out, run.frames);
  }
  putVarint(out, replay.thrustRuns().size());
  for (const std::uint32_t steps : replay.thrustRuns()) putVarint(out, steps);
  // The checksum is computed before its own bytes are appended, so it covers the magic and all
  // fields.
  putFixed(out, checksum(out), 4);
  return out;
}

std::variant<Replay, ReplayCodec::Error> ReplayCodec::decode(std::string_view bytes) {
  if (bytes.empty()) return Error{"the file is empty"};
  // substr stops at the end of the text, so input shorter than the magic simply compares unequal.
  if (bytes.substr(0, magic.size()) != magic) return Error{"not a replay file"};
  Reader in(bytes.substr(magic.size()));
  const std::uint64_t version = in.varint();
  if (in.failed()) return Error{"the file is truncated"};
  // Checked before anything else is read, since the layout of the rest depends on the version.
  if (version != static_cast<std::uint64_t>(formatVersion))
    return Error{"replay format version " + std::to_string(version) + ", this game reads version " +
                 std::to_string(formatVersion)};

  Replay replay;
  replay.contentVersion = in.fixed(8);
  const auto chapter = smallInt(in.signedVarint());
  const auto player = smallInt(in.signedVarint());
  const auto jetpack = smallInt(in.signedVarint());
  replay.seed = in.fixed(8);
  for (float* value : {&replay.startX, &replay.startY, &replay.startSpeedX, &replay.startSpeedY})
    *value = bitsAs<float>(static_cast<std::uint32_t>(in.fixed(4)));
  // Noted now and judged after the checksum, so damaged bytes are reported as a corrupt file and
  // not as a bad run.
  const bool startIsFinite = std::isfinite(replay.startX) && std::isfinite(replay.startY) &&
                             std::isfinite(replay.startSpeedX) && std::isfinite(replay.startSpeedY);
  const auto score = smallInt(in.signedVarint());
  const auto coins = smallInt(in.signedVarint());
  replay.deathStep = in.signedVarint();

  // Every run takes a byte of the file at least, so no count can ask for more room than the file has.
  std::vector<Replay::DurationRun> durations;
  const std::uint64_t durationCount = in.varint();
  if (durationCount > in.remaining()) return Error{"the file is truncated"};
  bool badRun = false;
  // Unsigned, so a corrupt difference wraps instead of overflowing; the checksum refuses it later.
  std::uint64_t previousMicros = 0;
  for (std::uint64_t i = 0; !badRun && !in.failed() && i < durationCount; ++i) {
    const std::uint64_t tag = in.varint();
    double seconds = 0.0;
    if ((tag & 1u) != 0) {
      previousMicros += static_cast<std::uint64_t>(unzigzag(tag >> 1));
      // Back to signed before the division, the same one encode tested, so the recorded double
      // returns exactly.
      seconds = static_cast<double>(static_cast<std::int64_t>(previousMicros)) / 1e6;
    } else {
      badRun = tag != 0;
      seconds = bitsAs<double>(in.fixed(8));
    }
    const std::uint64_t frames = in.varint();
    badRun =
        !(std::isfinite(seconds) && seconds >= 0.0 && seconds <= longestFrame) || frames == 0 || frames > UINT32_MAX;
    durations.push_back({seconds, static_cast<std::uint32_t>(frames)});
  }
  std::vector<std::uint32_t> thrust;
  const std::uint64_t thrustCount = badRun ? 0 : in.varint();
  if (thrustCount > in.remaining()) return Error{"the file is truncated"};
  for (std::uint64_t i = 0; !badRun && !in.failed() && i < thrustCount; ++i) {
    const std::uint64_t steps = in.varint();
    // A count of zero isn't refused here: the first thrust run may be empty, and assign turns down
    // an empty one after it.
    badRun = steps > UINT32_MAX;
    thrust.push_back(static_cast<std::uint32_t>(steps));
  }
  // Measured before the checksum is read: with 100 bytes in all and 4 left, the first 96 are what
  // it covers.
  const std::size_t bodyLength = bytes.size() - in.remaining();
  const auto stored = static_cast<std::uint32_t>(in.fixed(4));
  // Truncation has to be asked first, because a failed read also leaves nothing remaining and
  // gives zeros, which the next test would call corrupt.
  if (in.failed()) return Error{"the file is truncated"};
  if (in.malformed() || in.remaining() != 0 || stored != checksum(bytes.substr(0, bodyLength)))
    return Error{"the file is corrupt"};
  // The order matters: assign moves the lists and sets the step count, so the upper bound of
  // deathStep can be tested only after it. A deathStep equal to the count is accepted.
  if (badRun || !startIsFinite || !chapter || !player || !jetpack || !score || !coins || replay.deathStep < -1 ||
      !replay.assign(std::move(durations), std::move(thrust)) || replay.deathStep > replay.stepCount())
    return Error{"the file does not hold a run"};
  replay.chapterId = *chapter;
  replay.playerId = *player;
  replay.jetpackId = *jetpack;
  replay.score = *score;
  replay.coins = *coins;
  return replay;
}

std::variant<Replay, ReplayCodec::Error> ReplayCodec::readFile(const std::filesystem::path& path) {
  // Binary mode keeps platforms that translate line ends from altering the bytes.
  std::ifstream file(path, std::ios::binary);
  if (!file) return Error{"the file cannot be read"};
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return Error{"the file cannot be read"};
  return decode(bytes);
}

std::string ReplayCodec::writeFile(const std::filesystem::path& path, const Replay& replay) {
  std::filesystem::path backup = path;
  // Appends to the full name, so run.rep gets the backup run.rep.bak.
  backup += ".bak";
  return AtomicFile(path, backup).replace(encode(replay));
}

}  // namespace zr
