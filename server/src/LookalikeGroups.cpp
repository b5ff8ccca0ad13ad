/*
 * Groups player names by look-alike key and reports the keys that several players share. `add`
 * keeps the lowest id of a group in `first`, whatever order players arrive in, so `forEachKey`
 * reads it directly, while `warning` sorts only when called.
 */
#include "LookalikeGroups.h"

#include <algorithm>
#include <utility>

#include "Validation.h"

namespace zr {

void LookalikeGroups::add(std::int64_t id, std::string username) {
  const auto [found, added] = groups.try_emplace(lookalikeKey(username));
  Group& group = found->second;
  if (added) {
    group.first = Name{id, std::move(username)};
    ++filed;
    return;
  }
  const auto same = [id](const Name& name) { return name.id == id; };
  if (group.first.id == id || std::ranges::any_of(group.others, same)) return;
  Name name{id, std::move(username)};
  // Keeps `first` the lowest id: after 7, 3, 5 it holds 3, and `others` holds 7, 5.
  if (name.id < group.first.id) std::swap(name, group.first);
  group.others.push_back(std::move(name));
  ++filed;
}

// `visit` must not call `add`, which could rehash the map during this loop.
void LookalikeGroups::forEachKey(const std::function<void(const std::string&, std::int64_t)>& visit) const {
  for (const auto& [key, group] : groups) visit(key, group.first.id);
}

std::string LookalikeGroups::warning() const {
  // Holds pointers into `groups` to avoid copying names; they stay valid because nothing is added
  // meanwhile.
  std::vector<std::pair<const std::string*, std::vector<const Name*>>> colliding;
  std::size_t players = 0;
  for (const auto& [key, group] : groups) {
    if (group.others.empty()) continue;
    std::vector<const Name*> names{&group.first};
    for (const Name& name : group.others) names.push_back(&name);
    std::ranges::sort(names, {}, &Name::id);
    players += names.size();
    colliding.emplace_back(&key, std::move(names));
  }
  if (colliding.empty()) return {};
  // The hash map has no fixed order, so sorting makes the text repeatable.
  std::ranges::sort(colliding, [](const auto& a, const auto& b) { return *a.first < *b.first; });
  std::string text = "warning: " + std::to_string(players) +
                     " players have names that differ only in spaces or case; they keep them and"
                     " are found by their exact name:";
  for (const auto& entry : colliding) {
    for (const Name* name : entry.second) text += " \"" + name->username + "\"";
  }
  return text;
}

}  // namespace zr
