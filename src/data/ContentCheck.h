#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/ContentProblem.h"
#include "data/DataContainerTemplate.h"

namespace zr {

/// Validates content against what the game expects of it.
class ContentCheck {
 public:
  /// Loads dir/catalog.json and returns every problem: faults of the file itself (each picture
  /// and sound it names must exist and decode), then the rules of checkRules. checkFiles false
  /// skips the referenced files (for a catalog checked apart from its generated art).
  static std::vector<ContentProblem> run(const std::filesystem::path& dir, bool checkFiles = true);

  /// The rules on loaded templates: ids are positions (an announced chapter, id -1, only in the
  /// last place), character 0, jetpack 0 and chapter 0 exist, the last chapter is an announced
  /// one (a bought last chapter would be taken away again), every chapter has a level, and the
  /// numbers are usable (mass, thrust and top speed within ContentBounds, lengths and delays above
  /// 0, costs not negative).
  static std::vector<ContentProblem> checkRules(const DataContainerTemplate& catalog, const std::string& file);
};

}  // namespace zr
