/*
 * Keeps the last project and one receiver in a function-local static and passes each stored
 * project straight on to the receiver. Both setters register reset with the registry, so a reset
 * drops the pair together.
 */
#include "elearning/shell/core/ZUQShareProjectHook.h"

#include "elearning/shell/core/ProjectVo.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct HookState {
  std::shared_ptr<ProjectVo> project;
  ZUQShareProjectHook::Receiver receiver;
};

HookState& state() {
  static HookState s;
  return s;
}

}  // namespace

void ZUQShareProjectHook::setProjectObj(std::shared_ptr<ProjectVo> project) {
  plat::ResetRegistry::addOnce<&ZUQShareProjectHook::reset>();
  state().project = std::move(project);
  if (state().receiver) state().receiver(state().project);
}

std::shared_ptr<ProjectVo> ZUQShareProjectHook::projectObj() {
  return state().project;
}

// The stored project is not replayed to a new receiver; a late subscriber reads projectObj itself.
void ZUQShareProjectHook::setReceiver(Receiver receiver) {
  plat::ResetRegistry::addOnce<&ZUQShareProjectHook::reset>();
  state().receiver = std::move(receiver);
}

void ZUQShareProjectHook::reset() {
  state() = HookState{};
}
