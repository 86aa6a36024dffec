#pragma once
// A label that shows a person's display name by uid. Signed in, the user centre's label loader
// does it; otherwise the label shows the uid in decimal at once and the visitor name when it
// arrives (looked up on a global queue). The uid the label remembers is the one the user
// centre keeps per view, so whichever path asked last decides: a reused label asked for A and
// then B never shows A's name. The label is held weakly; updates happen on the main queue.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/Error.h"
#include "social/me/sdk/MeModels.h"

namespace plat {
class Label;
}

class MeUserInterface {
 public:
  // Receives {the uid asked for, the label's text at that moment} and the lookup's error.
  using Completed = std::function<void(const MeUserNameItem& item, const plat::Error& error)>;

  static void me_setTextWithUid(const std::shared_ptr<plat::Label>& label, std::uint64_t uid,
                                Completed completed = nullptr);
  static std::uint64_t me_uid(const plat::Label& label);
  static void setMe_uid(const plat::Label& label, std::uint64_t uid);
};
