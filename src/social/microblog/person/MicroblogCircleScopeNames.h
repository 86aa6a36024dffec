#pragma once
// Circle names on the rows of a personal or topic timeline. The signed-in user's circles come
// from the circle store, or from the configured circle-list address when the store has none (the
// answer is stored); only posts of a circle (scope type "2") get a name, the one the store gives
// for their scope id. Main thread.

#include <functional>
#include <vector>

#include "social/microblog/service/MicroblogServiceInfo.h"
#include "social/microblog/timeline/MicroblogListBaseViewController.h"

class MicroblogCircleScopeNames {
 public:
  using Circles = std::vector<MicroblogServiceInfo>;

  // The circles of the store ("items"), empty without a stored list.
  static Circles storedCircles();
  // Whether names are to be looked up at all: a circle-list address is set and a user signed in.
  static bool enabled();
  // `done` gets `circles` at once when it has any, else the server's list once it answered; a
  // failure calls nothing.
  static void load(const Circles& circles, std::function<void(const Circles&)> done);
  // Names the circle posts among the rows; NO (nothing done) for an empty circle list.
  static bool apply(const Circles& circles, const MicroblogListBaseViewController::Posts& rows);

  static constexpr std::int64_t kCircleLimit = 100;
  static constexpr const char* kDirection = "DESC";
};
