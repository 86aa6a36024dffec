/*
 * Each forwarded question reads the chain afresh through next(), so connect() takes effect from
 * the following question.
 */
#include "im/sdk/services/IMSContactsDirectory.h"

void IMSContactsDirectory::connect(std::shared_ptr<IMConversationDirectory> chain) {
  chain_.set(std::move(chain));
}

std::shared_ptr<IMConversationDirectory> IMSContactsDirectory::next() const {
  return chain_.get();
}
