#pragma once
// What tests/tour/outstanding.txt lists, read against a tour's run: a listed line belongs to the
// stop with the longest name it starts with ("Chat: photos: ..." to "Chat: photos", not "Chat"),
// among every stop of every part of the tour. A line is stale, and fails the tour, when it
// belongs to no stop (its stop was renamed or removed), or when its stop was reached in this run
// and the finding it names was not found (mended: due to leave the list).

#include <set>
#include <string>
#include <vector>

// The walks of two app copies (tests/system) list what the backend did not serve for them under
// this name, as a stop of their own.
inline constexpr const char* kTwoCopyWalks = "Two-copy walks";

struct StaleLine {
  std::string line;
  std::string why;
};

// `stops`: every stop's name, of every part; `reached`: the stops this run reached; `found`:
// every finding of this run as a line ("stop: finding").
std::vector<StaleLine> staleLines(const std::set<std::string>& listed, const std::vector<std::string>& stops,
                                  const std::set<std::string>& reached, const std::set<std::string>& found);
