#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zr {

/// Players' names filed by lookalikeKey, to find the names registered before look-alikes were
/// refused and to say which player of each key registered first.
class LookalikeGroups {
 public:
  /// Files one player; the same player filed again (a key walk may repeat keys) counts once.
  void add(std::int64_t id, std::string username);

  /// Calls `visit(key, id)` for every key with the lowest id filed under it.
  void forEachKey(const std::function<void(const std::string& key, std::int64_t firstId)>& visit) const;

  /// How many players are filed.
  std::size_t names() const { return filed; }

  /// The one warning that lists every name sharing its key with another, ordered by key and then
  /// by id; empty when no names collide.
  std::string warning() const;

 private:
  struct Name {
    std::int64_t id = 0;
    std::string username;
  };
  struct Group {
    Name first;                // lowest id
    std::vector<Name> others;  // empty for almost every key, so it costs no allocation
  };

  std::unordered_map<std::string, Group> groups;
  std::size_t filed = 0;
};

}  // namespace zr
