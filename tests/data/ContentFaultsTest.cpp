#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CatalogFixture.h"
#include "data/CatalogLoader.h"
#include "data/ContentCheck.h"

namespace zr {
namespace {

// A catalog that passes the check, with one picture and one sound that decode.
nlohmann::json validCatalog() {
  return nlohmann::json::parse(R"({
    "models": {
      "bird": {"sprite": "p.png", "tag": "Enemy", "shape": {"type": "box", "size": [1.5, 0.9]}},
      "coin": {"sprite": "p.png", "tag": "Coin", "shape": {"type": "circle", "radius": 0.6, "trigger": true}},
      "snow": {"sprite": "p.png", "drift": {"fallSpeed": 2.0, "fallSpeedDelta": 0.5}}
    },
    "players": [{"id": 0, "player": "p.png", "mass": 100}],
    "jetpacks": [{"id": 0, "jetpackIdle": "p.png", "jetpackFlying": "p.png", "accelaration": 120, "maxSpeed": 9,
                  "jetpackSound": "s.wav"}],
    "chapters": [{"id": 0, "title": "p.png", "levels": [{"id": 0, "enemys": ["bird"]}]},
                 {"id": -1, "title": "p.png", "levels": [{"id": 0}]}]
  })");
}

// 8 bytes of 8-bit mono PCM at 8 kHz in a RIFF file.
std::string wavFile() {
  std::string data = "RIFF";
  const auto u32 = [&data](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  const auto u16 = [&data](std::uint16_t v) {
    data.push_back(static_cast<char>(v & 0xFF));
    data.push_back(static_cast<char>(v >> 8));
  };
  u32(36 + 8);
  data += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  data += "data";
  u32(8);
  data += std::string(8, '\x80');
  return data;
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ContentFaultsTest : public ::testing::Test {
 protected:
  // Writes the catalog text and its files into a folder of its own.
  std::filesystem::path write(const std::string& catalogText, const std::string& picture, const std::string& sound) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("zr_content_faults_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                      std::to_string(folders.size()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "catalog.json", std::ios::binary) << catalogText;
    std::ofstream(dir / "p.png", std::ios::binary) << picture;
    std::ofstream(dir / "s.wav", std::ios::binary) << sound;
    folders.push_back(dir);
    return dir;
  }
  void TearDown() override {
    for (const auto& dir : folders) std::filesystem::remove_all(dir);
  }

  const std::string picture = fileText(fixturesDir / "broken" / "sprites" / "present.png");
  const std::string sound = wavFile();
  std::vector<std::filesystem::path> folders;
};

TEST_F(ContentFaultsTest, TheValidCatalogPasses) {
  EXPECT_THAT(ContentCheck::run(write(validCatalog().dump(), picture, sound)), ::testing::IsEmpty());
}

TEST_F(ContentFaultsTest, EachFaultIsAProblemOfItsEntry) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string from;  // text of the valid catalog replaced by to
    std::string to;
    std::string entry;
    std::string message;
    std::string picture;
    std::string sound;
  };
  const std::string nul = std::string("\"p.png") + '\\' + "u0000.txt\"";
  const Case cases[] = {
      {"a number beyond double", "\"mass\":100", "\"mass\":1e400", "players[0].mass",
       "holds a number beyond the range of a double", picture, sound},
      {"nesting 100,000 deep", "\"enemys\":[\"bird\"]", "\"enemys\":" + deep, "chapters[0].levels[0].enemys[0][0][0]",
       "is nested deeper than 32 levels", picture, sound},
      {"a box of 1e30", "[1.5,0.9]", "[1e30,1e30]", "models.bird.shape",
       "a box needs \"size\": [width, height], each between 0.05 and 20", picture, sound},
      {"a circle of 1e30", "\"radius\":0.6", "\"radius\":1e30", "models.coin.shape",
       "a circle needs \"radius\" between 0.05 and 20", picture, sound},
      {"a mass of a million", "\"mass\":100", "\"mass\":1000000", "players[0]", "\"mass\" must be between 1 and 10000",
       picture, sound},
      {"no thrust", "\"accelaration\":120", "\"accelaration\":0", "jetpacks[0]",
       "\"accelaration\" must be between 1 and 10000", picture, sound},
      {"a speed beyond Box2D's step", "\"maxSpeed\":9", "\"maxSpeed\":500", "jetpacks[0]",
       "\"maxSpeed\" must be between 1 and 60", picture, sound},
      {"a drift of 1e9", "\"fallSpeed\":2.0", "\"fallSpeed\":1e9", "models.snow.drift",
       "\"fallSpeed\" must be between 0 and 60", picture, sound},
      {"a picture that does not decode", "", "", "players[0].player", "\"p.png\" is not a readable PNG picture",
       "\x89PNG not really", sound},
      {"a sound that does not decode", "", "", "jetpacks[0].jetpackSound",
       "\"s.wav\" is not a readable WAV or Ogg Vorbis sound", picture, "RIFF?"},
      {"a NUL in a path", "\"player\":\"p.png\"", "\"player\":" + nul, "players[0].player",
       "path \"p.png\\u0000.txt\" holds a control character", picture, sound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = validCatalog().dump();
    if (!c.from.empty()) {
      const auto at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.from;
      text.replace(at, c.from.size(), c.to);
    }
    const auto dir = write(text, c.picture, c.sound);
    std::vector<ContentProblem> problems;
    ASSERT_NO_THROW(problems = ContentCheck::run(dir));
    const auto found = std::find_if(problems.begin(), problems.end(), [&c](const ContentProblem& problem) {
      return problem.entry.starts_with(c.entry) && problem.message.starts_with(c.message);
    });
    std::string all;
    for (const ContentProblem& problem : problems) all += problem.toString() + "\n";
    EXPECT_NE(found, problems.end()) << all;
    if (found != problems.end()) {
      EXPECT_EQ(found->file, (dir / "catalog.json").string());
    }
  }
}

TEST_F(ContentFaultsTest, TheGameRefusesNumbersOutOfBoundsAndKeepsTheDefaults) {
  nlohmann::json catalog = validCatalog();
  catalog["models"]["bird"]["shape"]["size"] = {1e30, 1e30};
  catalog["models"]["coin"]["shape"]["radius"] = 1e30;
  catalog["players"][0]["mass"] = 1000000;
  catalog["jetpacks"][0]["maxSpeed"] = 500;
  RecordingAssets recorder;
  const Catalog loaded = CatalogLoader::load(write(catalog.dump(), picture, sound), recorder.assets());
  EXPECT_EQ(loaded.problems.size(), 4u);
  EXPECT_EQ(loaded.dataContainer.players[0].mass, PlayerTemplate{}.mass);
  EXPECT_EQ(loaded.dataContainer.jetpacks[0].maxSpeed, JetpackTemplate{}.maxSpeed);
  for (const ModelDescription& description : recorder.descriptions) {
    if (description.name == "bird" || description.name == "coin") {
      EXPECT_EQ(description.shape.kind, ShapeKind::NONE) << description.name;
    }
  }
}

}  // namespace
}  // namespace zr
