#include "components/upgrade/KQPCheckUpdate.h"

#include <iterator>

#include "platform/base/SharedInstance.h"

std::shared_ptr<KQPCheckUpdate> KQPCheckUpdate::shareInstance() {
  return plat::SharedInstance<KQPCheckUpdate>::get();
}

void KQPCheckUpdate::setShareInstance(std::shared_ptr<KQPCheckUpdate> checker) {
  plat::SharedInstance<KQPCheckUpdate>::set(std::move(checker));
}

std::optional<std::string> KQPCheckUpdate::parseAPPENVClient(std::int64_t client) const {
  static const char* const kWords[] = {"dev", "release", "preproduction", "test", "aws", "party"};
  if (client < 0 || client >= static_cast<std::int64_t>(std::size(kWords))) return std::nullopt;
  return kWords[client];
}
