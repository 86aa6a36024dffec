#pragma once
// Avatar notices come in bursts: one picture changed reaches the user once per notice the servers
// send about it, and a catch-up may carry many for one person. Each redraw drops the person's
// kept copies and asks every view showing them again, on the main queue; notices for a person
// whose redraw is still waiting there join it, so a burst costs one redraw per person.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "platform/base/Guarded.h"

class IMAvatarReloads : public std::enable_shared_from_this<IMAvatarReloads> {
 public:
  // `reload` runs on the main queue.
  static std::shared_ptr<IMAvatarReloads> create(std::function<void(std::uint64_t uid)> reload);

  // From any thread: the person's avatar changed.
  void changed(std::uint64_t uid);

  explicit IMAvatarReloads(std::function<void(std::uint64_t uid)> reload);

 private:
  const std::function<void(std::uint64_t)> reload_;
  plat::Guarded<std::set<std::uint64_t>> pending_;
};
