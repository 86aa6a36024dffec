/*
 * Keeps one process-wide table from class names to the functions that make screens, guarded by a
 * mutex. Modules fill it through registration, and creation looks a maker up under the lock but
 * runs it afterwards. The first registration also signs the table up to be cleared on a reset.
 */
#include "social/microblog/common/MicroblogScreenFactory.h"

#include <map>
#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace {

struct Makers {
  std::mutex mutex;
  std::map<std::string, MicroblogScreenFactory::Maker, std::less<>> byClass;
};

// The table is built on first use, so a registration that runs during static initialisation still
// finds it constructed.
Makers& makers() {
  static Makers state;
  return state;
}

}  // namespace

void MicroblogScreenFactory::registerScreen(const std::string& className, Maker maker) {
  plat::ResetRegistry::addOnce<&MicroblogScreenFactory::reset>();
  auto& state = makers();
  std::lock_guard lock(state.mutex);
  // A second registration under the same name replaces the first.
  state.byClass[className] = std::move(maker);
}

void MicroblogScreenFactory::unregisterScreen(const std::string& className) {
  auto& state = makers();
  std::lock_guard lock(state.mutex);
  state.byClass.erase(className);
}

bool MicroblogScreenFactory::hasScreen(const std::string& className) {
  auto& state = makers();
  std::lock_guard lock(state.mutex);
  return state.byClass.contains(className);
}

plat::ViewControllerPtr MicroblogScreenFactory::create(const std::string& className,
                                                       const plat::Value& arguments) {
  Maker maker;
  {
    auto& state = makers();
    std::lock_guard lock(state.mutex);
    const auto found = state.byClass.find(className);
    if (found == state.byClass.end()) return nullptr;
    // The maker is copied so that it stays callable after the lock is released, even if another
    // thread unregisters the name meanwhile. The mutex is not recursive, so a maker that called
    // back into this table under the lock would hang.
    maker = found->second;
  }
  // Outside the lock: a screen's constructor may itself look up others.
  return maker ? maker(arguments) : nullptr;
}

void MicroblogScreenFactory::reset() {
  auto& state = makers();
  std::lock_guard lock(state.mutex);
  state.byClass.clear();
}
