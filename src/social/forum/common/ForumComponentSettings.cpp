/*
 * Keeps one guarded copy of the settings for the process, which current hands out by value and set
 * replaces whole.
 */
#include "social/forum/common/ForumComponentSettings.h"

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

// Built on first use, so static initialization order does not matter.
plat::Guarded<ForumComponentSettings>& settings() {
  static plat::Guarded<ForumComponentSettings> state;
  return state;
}

}  // namespace

ForumComponentSettings ForumComponentSettings::current() {
  return settings().get();
}

void ForumComponentSettings::set(ForumComponentSettings value) {
  plat::ResetRegistry::addOnce<&ForumComponentSettings::reset>();
  settings().set(std::move(value));
}

void ForumComponentSettings::reset() {
  settings().set(ForumComponentSettings());
}
