/*
 * Turns the catalog's JSON text into a Catalog in two stages. load first refuses a document that
 * cannot be used at all by throwing CatalogError. CatalogReader then walks the parsed tree, and
 * from there a fault is only appended to the catalog's problems, with an entry such as
 * "chapters[0].levels[2]", so one pass reports faults from the whole document. Every section
 * writes into the same Catalog, and their order matters: models must be registered before
 * chapters, whose levels look them up by name.
 */
#include "data/CatalogLoader.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "data/CatalogError.h"
#include "data/ContentBounds.h"
#include "data/JsonEntryCheck.h"
#include "data/JsonExcerpt.h"
#include "platform/assets/ContentFile.h"

namespace zr {

namespace {

using nlohmann::json;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Builds the location shown in problems: "chapters[0]" and "levels" give "chapters[0].levels",
// while at the root, where entry is empty, the bare name is used.
std::string memberEntry(const std::string& entry, std::string_view name) {
  return entry.empty() ? std::string(name) : entry + "." + std::string(name);
}

std::string indexEntry(const std::string& entry, std::size_t index) {
  return entry + "[" + std::to_string(index) + "]";
}

// Keeps a content-relative path inside the content folder: no absolute paths, no "..".
bool staysInside(const std::string& text) {
  const std::filesystem::path path(text);
  // The root checks go beyond is_absolute because on Windows "C:x" and "/x" are not absolute, yet
  // joining them to the content folder would leave it.
  if (text.empty() || path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Whole path parts are compared, so "a..b.png" passes, while "art/../x.png" is refused even
  // though it would end up inside.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

bool hasControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would wrongly
    // count as below 0x20 without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::optional<Color> parseColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  int bytes[4] = {0, 0, 0, 255};
  // Each round takes two digits: "#FF8000" has size 7, so i runs from 0 to 2 and gives 255, 128,
  // 0, with alpha left at 255. Nine characters add a fourth round that replaces the alpha.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const std::string pair = text.substr(1 + i * 2, 2);
    // The digits are checked first because std::stoi is more lenient: it would read "1g" as 1 and
    // accept a sign or leading space.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
    bytes[i] = std::stoi(pair, nullptr, 16);
  }
  return Color::fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Reads one catalog document into a Catalog, collecting every problem instead of stopping.
class CatalogReader {
 public:
  CatalogReader(std::string catalogFile, const CatalogAssets& assetSource, Catalog& target)
      : file(std::move(catalogFile)), assets(assetSource), catalog(target) {}

  void read(const json& root) {
    checkMembers(root, "", {"models", "sprites", "sounds", "players", "jetpacks", "chapters"});
    // Models first: levels refer to them by name.
    forEachNamed(root, "models", [this](const std::string& name, const json& value, const std::string& entry) {
      readModel(name, value, entry);
    });
    forEachNamed(root, "sprites", [this](const std::string& name, const json& value, const std::string& entry) {
      // A null sprite is not stored, so a name is present in the map only with a usable reference;
      // sounds follow the same rule.
      if (auto sprite = spriteAt(value, entry)) catalog.sprites[name] = sprite;
    });
    forEachNamed(root, "sounds", [this](const std::string& name, const json& value, const std::string& entry) {
      if (auto sound = soundAt(value, entry)) catalog.sounds[name] = sound;
    });
    forEachEntry(root, "players", "", [this](const json& value, const std::string& entry) {
      catalog.dataContainer.players.push_back(readPlayer(value, entry));
    });
    forEachEntry(root, "jetpacks", "", [this](const json& value, const std::string& entry) {
      catalog.dataContainer.jetpacks.push_back(readJetpack(value, entry));
    });
    forEachEntry(root, "chapters", "", [this](const json& value, const std::string& entry) {
      catalog.dataContainer.chapters.push_back(readChapter(value, entry));
    });
  }

 private:
  void problem(const std::string& entry, std::string message) {
    catalog.problems.push_back({file, entry, std::move(message)});
  }

  // Reports members outside the known list, which is how a misspelt optional member gets noticed.
  // A new member has to be added both to this list and to the code reading it, or it is reported
  // as unknown although it is read.
  void checkMembers(const json& object, const std::string& entry, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
      bool isKnown = false;
      for (const auto name : known) isKnown = isKnown || key == name;
      if (!isKnown) problem(entry, "unknown member " + inQuotes(key));
    }
  }

  // Visits the objects of a list that must be present; forEachNamed, in contrast, accepts an
  // absent section. An entry that is no object is reported and skipped, so visit can look up
  // members without checking the type again.
  template <typename Visit>
  void forEachEntry(const json& object, std::string_view name, const std::string& entry, Visit visit) {
    const auto it = object.find(name);
    const std::string listEntry = memberEntry(entry, name);
    if (it == object.end()) {
      problem(entry, "missing " + inQuotes(name));
      return;
    }
    if (!it->is_array()) {
      problem(listEntry, "must be an array");
      return;
    }
    // The index in a problem is the position in the file, counting skipped entries too.
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& value = (*it)[i];
      if (!value.is_object()) {
        problem(indexEntry(listEntry, i), "must be an object");
        continue;
      }
      visit(value, indexEntry(listEntry, i));
    }
  }

  template <typename Visit>
  void forEachNamed(const json& root, std::string_view name, Visit visit) {
    const auto it = root.find(name);
    if (it == root.end()) return;
    if (!it->is_object()) {
      problem(std::string(name), "must be an object");
      return;
    }
    // Values are passed on unchecked, so each visitor tests the type itself. The visits follow the
    // sorted order of the keys, not their order in the file.
    for (const auto& [key, value] : it->items()) visit(key, value, memberEntry(std::string(name), key));
  }

  template <typename T>
  static bool fits(const json& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value.is_boolean();
    } else if constexpr (std::is_same_v<T, int>) {
      // An int must be written without fraction or exponent, so 2.0 is refused here, whereas a
      // float member accepts both 2 and 2.0.
      return value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
             value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    } else if constexpr (std::is_same_v<T, float>) {
      return value.is_number();
    } else {
      return value.is_string();
    }
  }

  template <typename T>
  static const char* typeName() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    if constexpr (std::is_same_v<T, int>) return "an integer";
    if constexpr (std::is_same_v<T, float>) return "a number";
    return "a string";
  }

  // An optional member: absent keeps the default, a wrong type is reported and keeps it too.
  template <typename T>
  void member(const json& object, const std::string& entry, std::string_view name, T& field) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    // The type is tested before get, which would throw on a mismatch such as a number where a
    // string is expected and so end the whole load.
    if (!fits<T>(*it)) {
      problem(entry, inQuotes(name) + " must be " + typeName<T>());
      return;
    }
    field = it->template get<T>();
  }

  // A member that must lie within bound: outside it is reported and keeps the default.
  template <typename T>
  void boundedMember(const json& object, const std::string& entry, std::string_view name, T& field,
                     const ContentBound& bound) {
    // The copy starts from the field's default, so an absent or mistyped member leaves that
    // default in place. A mass of 20000 is read into the copy, fails the bound of 1 to 10000, and
    // never reaches the field.
    T value = field;
    member(object, entry, name, value);
    if (!bound.holds(static_cast<double>(value))) {
      problem(entry, bound.problem(name));
      return;
    }
    field = value;
  }

  void requiredId(const json& object, const std::string& entry, int& id) {
    // A missing id is reported here and one of the wrong type by member; either way the record is
    // kept with its default id.
    if (!object.contains("id")) problem(entry, "missing \"id\"");
    member(object, entry, "id", id);
  }

  void color(const json& object, const std::string& entry, std::string_view name, Color& field) {
    std::string text;
    if (!object.contains(name)) return;
    member(object, entry, name, text);
    // A member of the wrong type leaves the text empty and has already been reported, so returning
    // here avoids a second problem for the same fault.
    if (text.empty()) return;
    if (const auto parsed = parseColor(text)) {
      field = *parsed;
    } else {
      problem(entry, inQuotes(name) + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " + inQuotes(text));
    }
  }

  // A file reference; nothing when absent (reported when required), malformed or outside.
  std::optional<std::string> path(const json& value, const std::string& entry) {
    // The checks run from type to content to location, and exists is asked only at the end, so a
    // refused path never reaches the asset callbacks.
    if (!value.is_string()) {
      problem(entry, "must be a content-relative path");
      return std::nullopt;
    }
    const auto text = value.get<std::string>();
    if (hasControlCharacter(text)) {
      // A NUL would end the path early when the file is opened.
      problem(entry, "path " + jsonExcerpt(value) + " holds a control character");
      return std::nullopt;
    }
    if (!staysInside(text)) {
      problem(entry, "path " + inQuotes(text) + " leaves the content folder");
      return std::nullopt;
    }
    // The path is returned even when the file is missing, because callers still pass it to assets
    // to get the fallback.
    if (!assets.exists(text)) problem(entry, "missing file " + inQuotes(text));
    return text;
  }

  // A picture's path; also reported when the file is there but is no readable picture.
  std::optional<std::string> picturePath(const json& value, const std::string& entry) {
    auto file = path(value, entry);
    // pictureFault may be unset, and calling an empty std::function throws. Asking exists again
    // keeps a missing file, already reported by path, from also being reported as unreadable.
    if (file && assets.pictureFault && assets.exists(*file))
      if (const auto fault = assets.pictureFault(*file); !fault.empty()) problem(entry, fault);
    return file;
  }

  SpriteRef spriteAt(const json& value, const std::string& entry) {
    const auto file = picturePath(value, entry);
    return file ? assets.sprite(*file) : nullptr;
  }

  AudioClipRef soundAt(const json& value, const std::string& entry) {
    const auto file = path(value, entry);
    if (file && assets.soundFault && assets.exists(*file))
      if (const auto fault = assets.soundFault(*file); !fault.empty()) problem(entry, fault);
    return file ? assets.sound(*file) : nullptr;
  }

  // Both absent and refused pictures give null; required only decides whether absence is reported.
  SpriteRef sprite(const json& object, const std::string& entry, std::string_view name, bool required) {
    const auto it = object.find(name);
    if (it == object.end()) {
      if (required) problem(entry, "missing " + inQuotes(name));
      return nullptr;
    }
    return spriteAt(*it, memberEntry(entry, name));
  }

  std::vector<ObjectModel> models(const json& object, const std::string& entry, std::string_view name) {
    std::vector<ObjectModel> result;
    const auto it = object.find(name);
    // An absent list is allowed and simply means no models; only a list of the wrong type or an
    // unknown name is a problem.
    if (it == object.end()) return result;
    const std::string listEntry = memberEntry(entry, name);
    if (!it->is_array()) {
      problem(listEntry, "must be an array of model names");
      return result;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& value = (*it)[i];
      // A value that is no string is treated like a name that was not found, so get never runs on
      // it and cannot throw.
      const auto found = value.is_string() ? catalog.models.find(value.get<std::string>()) : catalog.models.end();
      if (found == catalog.models.end()) {
        problem(indexEntry(listEntry, i), "unknown model " + jsonExcerpt(value));
        continue;
      }
      result.push_back(found->second);
    }
    return result;
  }

  // Fills shape step by step and sets its kind only once the dimensions are accepted, so each
  // early return leaves the kind at its default.
  void readShape(const json& value, const std::string& entry, ShapeDescription& shape) {
    if (!value.is_object()) {
      problem(entry, "must be an object");
      return;
    }
    checkMembers(value, entry, {"type", "size", "radius", "trigger"});
    std::string type;
    member(value, entry, "type", type);
    member(value, entry, "trigger", shape.isTrigger);
    // A refused size leaves the model without a shape: no collider rather than a broken one.
    if (type == "box") {
      const auto size = value.find("size");
      const auto side = [&size](std::size_t i) {
        return (*size)[i].is_number() && ContentBounds::shapeSize.holds((*size)[i].get<double>());
      };
      // The order of these tests matters: side indexes into the array, so it may run only after
      // the value is known to be an array of exactly two. With the bound of 0.05 to 20, [1, 2] is
      // accepted and [0.01, 2] is refused.
      if (size == value.end() || !size->is_array() || size->size() != 2 || !side(0) || !side(1)) {
        problem(entry, "a box needs \"size\": [width, height], each between " + ContentBounds::shapeSize.range());
        return;
      }
      shape.kind = ShapeKind::BOX;
      shape.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    } else if (type == "circle") {
      // Zero lies outside the allowed sizes, so a missing or mistyped radius ends in the same
      // refusal as one that is too small.
      float radius = 0.0f;
      member(value, entry, "radius", radius);
      if (!ContentBounds::shapeSize.holds(radius)) {
        problem(entry, "a circle needs \"radius\" between " + ContentBounds::shapeSize.range());
        return;
      }
      shape.kind = ShapeKind::CIRCLE;
      shape.radius = radius;
    } else {
      problem(entry, "\"type\" must be \"box\" or \"circle\"");
    }
  }

  // Describes one model and has it built by the assets callback. The sprite is required, while
  // tag, shape and drift are optional.
  void readModel(const std::string& name, const json& value, const std::string& entry) {
    if (!value.is_object()) {
      problem(entry, "must be an object");
      return;
    }
    checkMembers(value, entry, {"sprite", "tag", "shape", "drift"});
    ModelDescription description;
    description.name = name;
    member(value, entry, "tag", description.tag);
    if (const auto it = value.find("sprite"); it != value.end()) {
      if (const auto file = picturePath(*it, memberEntry(entry, "sprite"))) {
        description.spritePath = *file;
        description.sprite = assets.sprite(*file);
      }
    } else {
      problem(entry, "missing \"sprite\"");
    }
    if (const auto it = value.find("shape"); it != value.end()) {
      readShape(*it, memberEntry(entry, "shape"), description.shape);
      // The character dies when it begins to touch an enemy; a trigger area never reports that.
      if (description.tag == "Enemy" && description.shape.isTrigger)
        problem(memberEntry(entry, "shape"), "an \"Enemy\" shape must be solid, not a trigger");
    }
    if (const auto it = value.find("drift"); it != value.end()) {
      const std::string driftEntry = memberEntry(entry, "drift");
      DriftDescription drift;
      if (it->is_object()) {
        checkMembers(*it, driftEntry, {"fallSpeed", "fallSpeedDelta"});
        boundedMember(*it, driftEntry, "fallSpeed", drift.fallSpeed, ContentBounds::driftSpeed);
        boundedMember(*it, driftEntry, "fallSpeedDelta", drift.fallSpeedDelta, ContentBounds::driftSpeed);
        // Any object turns drift on, even an empty one, which then uses the default speeds; a
        // value of another type leaves it off.
        description.drift = drift;
      } else {
        problem(driftEntry, "must be an object");
      }
    }
    // The model is registered even if parts of it were faulty, so levels naming it do not add
    // "unknown model" problems that would hide the real cause.
    catalog.models[name] = assets.buildModel(description);
  }

  PlayerTemplate readPlayer(const json& value, const std::string& entry) {
    checkMembers(value, entry, {"id", "playerName", "hint", "player", "mass", "cost"});
    PlayerTemplate player;
    requiredId(value, entry, player.id);
    member(value, entry, "playerName", player.playerName);
    member(value, entry, "hint", player.hint);
    player.player = sprite(value, entry, "player", true);
    boundedMember(value, entry, "mass", player.mass, ContentBounds::mass);
    member(value, entry, "cost", player.cost);
    return player;
  }

  JetpackTemplate readJetpack(const json& value, const std::string& entry) {
    // The spelling of these names, "accelaration" included, is part of the file format: changing
    // one here or in a read below makes existing catalogs report problems and lose the value.
    checkMembers(value, entry,
                 {"id", "jetpackName", "hint", "jetpackIdle", "jetpackFlying", "accelaration", "maxSpeed",
                  "jetpackSound", "cost"});
    JetpackTemplate jetpack;
    requiredId(value, entry, jetpack.id);
    member(value, entry, "jetpackName", jetpack.jetpackName);
    member(value, entry, "hint", jetpack.hint);
    jetpack.jetpackIdle = sprite(value, entry, "jetpackIdle", true);
    jetpack.jetpackFlying = sprite(value, entry, "jetpackFlying", true);
    boundedMember(value, entry, "accelaration", jetpack.accelaration, ContentBounds::accelaration);
    boundedMember(value, entry, "maxSpeed", jetpack.maxSpeed, ContentBounds::maxSpeed);
    // The sound is optional, unlike the two pictures, so its absence is not reported.
    if (const auto it = value.find("jetpackSound"); it != value.end()) {
      jetpack.jetpackSound = soundAt(*it, memberEntry(entry, "jetpackSound"));
    }
    member(value, entry, "cost", jetpack.cost);
    return jetpack;
  }

  LevelTemplate readLevel(const json& value, const std::string& entry) {
    checkMembers(value, entry,
                 {"id", "levelName", "levelLength", "defaultSpawnDelay", "spawnTimeReduce", "minSpawnDelay",
                  "transitionBackground", "mainBackground", "backgroundObjects", "enemys", "mainBackgroundColor"});
    LevelTemplate level;
    requiredId(value, entry, level.id);
    member(value, entry, "levelName", level.levelName);
    // Length and spawn timing are checked only for their type here; their signs are tested in
    // ContentCheck::checkRules, so a plain load accepts a zero or negative number without a
    // problem.
    member(value, entry, "levelLength", level.levelLength);
    member(value, entry, "defaultSpawnDelay", level.defaultSpawnDelay);
    member(value, entry, "spawnTimeReduce", level.spawnTimeReduce);
    member(value, entry, "minSpawnDelay", level.minSpawnDelay);
    level.transitionBackground = sprite(value, entry, "transitionBackground", false);
    level.mainBackground = sprite(value, entry, "mainBackground", false);
    level.backgroundObjects = models(value, entry, "backgroundObjects");
    level.enemys = models(value, entry, "enemys");
    color(value, entry, "mainBackgroundColor", level.mainBackgroundColor);
    return level;
  }

  ChapterTemplate readChapter(const json& value, const std::string& entry) {
    checkMembers(value, entry,
                 {"id", "chapterName", "cost", "title", "levels", "scoreboardPrimaryColor", "scoreboardSecoundColor",
                  "scoreboardBorderColor"});
    ChapterTemplate chapter;
    requiredId(value, entry, chapter.id);
    member(value, entry, "chapterName", chapter.chapterName);
    member(value, entry, "cost", chapter.cost);
    chapter.title = sprite(value, entry, "title", true);
    // Passing the chapter's entry on makes level problems read like "chapters[1].levels[0]".
    // Capturing the local chapter by reference is fine because the visits finish before
    // forEachEntry returns.
    forEachEntry(value, "levels", entry, [this, &chapter](const json& level, const std::string& levelEntry) {
      chapter.levels.push_back(readLevel(level, levelEntry));
    });
    color(value, entry, "scoreboardPrimaryColor", chapter.scoreboardPrimaryColor);
    color(value, entry, "scoreboardSecoundColor", chapter.scoreboardSecoundColor);
    color(value, entry, "scoreboardBorderColor", chapter.scoreboardBorderColor);
    return chapter;
  }

  std::string file;
  // The assets and the catalog are borrowed, so both must outlive the reader; load uses it as a
  // temporary within one statement.
  const CatalogAssets& assets;
  Catalog& catalog;
};

}  // namespace

Catalog CatalogLoader::load(const std::filesystem::path& contentDir, const CatalogAssets& assets) {
  const auto file = contentDir / fileName;
  const auto text = readContentFile(file);
  if (!text) throw CatalogError({file.string(), "", "cannot be read"});
  // This runs before json::parse so that what it finds is thrown as a CatalogError with an entry.
  // json::parse throws its own exception type, which callers catching CatalogError would miss.
  if (auto problem = JsonEntryCheck::run(*text, file.string())) throw CatalogError(std::move(*problem));
  const json root = json::parse(*text);
  // The reader looks up sections by member name, so a root that is an array or a plain value is
  // refused before it starts.
  if (!root.is_object()) throw CatalogError({file.string(), "", "must hold a JSON object"});
  Catalog catalog;
  CatalogReader(file.string(), assets, catalog).read(root);
  return catalog;
}

}  // namespace zr
