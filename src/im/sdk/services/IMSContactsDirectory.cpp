#include "im/sdk/services/IMSContactsDirectory.h"

void IMSContactsDirectory::connect(std::shared_ptr<IMConversationDirectory> chain) {
  std::lock_guard lock(mutex_);
  chain_ = std::move(chain);
}

std::shared_ptr<IMConversationDirectory> IMSContactsDirectory::next() const {
  std::lock_guard lock(mutex_);
  return chain_;
}
