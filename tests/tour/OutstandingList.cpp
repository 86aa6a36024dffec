/*
 * Finds each listed line's owning stop first, then asks whether this run reached that stop without
 * finding the line.
 */
#include "tour/OutstandingList.h"

std::vector<StaleLine> staleLines(const std::set<std::string>& listed, const std::vector<std::string>& stops,
                                  const std::set<std::string>& reached, const std::set<std::string>& found) {
  std::vector<StaleLine> stale;
  for (const auto& line : listed) {
    const std::string* owner = nullptr;
    for (const auto& stop : stops)
      if (line.starts_with(stop + ": ") && (!owner || stop.size() > owner->size())) owner = &stop;
    // A line whose stop this run did not reach is not stale, so a partial run reports nothing as
    // mended.
    if (!owner)
      stale.push_back({line, "names no stop of the tour (renamed or removed?)"});
    else if (reached.contains(*owner) && !found.contains(line))
      stale.push_back({line, "no longer found"});
  }
  return stale;
}
