/*
 * Tests a group against a keyword and filters a list with that test.
 */
#include "im/ui/groups/lists/GroupLocalSearch.h"

#include <set>

#include "platform/base/Text.h"

bool groupMatchesKeyword(const IMSGroup& group, const std::string& keyword) {
  if (keyword.empty()) return false;
  const std::string lowered = plat::text::lowercase(keyword);
  const auto contains = [&](const std::string& text) { return text.find(lowered) != std::string::npos; };
  // With keyword "12", group 3125 matches by its number whatever its name.
  return contains(plat::text::lowercase(group.name)) || contains(std::to_string(group.groupId)) ||
         contains(group.nameFullSequencer) || contains(group.nameSimpleSequencer);
}

std::vector<IMSGroup> groupsMatchingKeyword(const std::vector<IMSGroup>& groups, const std::string& keyword) {
  std::vector<IMSGroup> found;
  std::set<std::uint64_t> seen;
  // The match runs first, so an entry that fails it does not use up its number for a later
  // duplicate.
  for (const auto& group : groups)
    if (groupMatchesKeyword(group, keyword) && seen.insert(group.groupId).second) found.push_back(group);
  return found;
}
