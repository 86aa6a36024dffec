#include "im/sdk/services/IMAvatarReloads.h"

#include "platform/dispatch/DispatchQueue.h"

std::shared_ptr<IMAvatarReloads> IMAvatarReloads::create(std::function<void(std::uint64_t)> reload) {
  return std::make_shared<IMAvatarReloads>(std::move(reload));
}

IMAvatarReloads::IMAvatarReloads(std::function<void(std::uint64_t)> reload) : reload_(std::move(reload)) {}

void IMAvatarReloads::changed(std::uint64_t uid) {
  if (uid == 0) return;
  const bool first =
      pending_.with([&](std::set<std::uint64_t>& pending) { return pending.insert(uid).second; });
  if (!first) return;
  plat::dispatchMainAsync([self = shared_from_this(), uid] {
    // Out before the redraw: a change told while it runs may come after what it fetches.
    self->pending_.with([&](std::set<std::uint64_t>& pending) { pending.erase(uid); });
    if (self->reload_) self->reload_(uid);
  });
}
