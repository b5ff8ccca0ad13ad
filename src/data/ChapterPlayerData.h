/*
 * Holds one chapter's counters as a plain value, compared member by member; chapterId stays -1
 * until a chapter is given.
 */
#pragma once

namespace zr {

/// The player's statistics of one chapter.
struct ChapterPlayerData {
  int chapterId = -1;
  int respawns = 0;
  int highScore = 0;
  int totalScore = 0;

  ChapterPlayerData() = default;
  explicit ChapterPlayerData(int chapter) : chapterId(chapter) {}
  ChapterPlayerData(int chapter, int runs, int best, int sum)
      : chapterId(chapter), respawns(runs), highScore(best), totalScore(sum) {}
  bool operator==(const ChapterPlayerData&) const = default;
};

}  // namespace zr
