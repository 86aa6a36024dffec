#include "components/upgrade/KQPCheckUpdate.h"

#include <iterator>
#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace {

std::mutex checkerMutex;
std::shared_ptr<KQPCheckUpdate> sharedChecker;

void resetShared() {
  KQPCheckUpdate::setShareInstance(nullptr);
}

}  // namespace

std::shared_ptr<KQPCheckUpdate> KQPCheckUpdate::shareInstance() {
  std::lock_guard lock(checkerMutex);
  if (!sharedChecker) sharedChecker = std::make_shared<KQPCheckUpdate>();
  plat::ResetRegistry::addOnce<&resetShared>();
  return sharedChecker;
}

void KQPCheckUpdate::setShareInstance(std::shared_ptr<KQPCheckUpdate> checker) {
  {
    std::lock_guard lock(checkerMutex);
    sharedChecker = std::move(checker);
  }
  plat::ResetRegistry::addOnce<&resetShared>();
}

std::optional<std::string> KQPCheckUpdate::parseAPPENVClient(std::int64_t client) const {
  static const char* const kWords[] = {"dev", "release", "preproduction", "test", "aws", "party"};
  if (client < 0 || client >= static_cast<std::int64_t>(std::size(kWords))) return std::nullopt;
  return kWords[client];
}
