#pragma once
// The directory a user's conversations resolve through. The conversation layer is made with it
// before the contact facades exist; once they do, connect() hands it the chain that answers
// (the group side, then the friend side). Until then it answers as an empty directory.

#include <memory>

#include "im/sdk/shared/IMForwardingDirectory.h"
#include "platform/base/Guarded.h"

class IMSContactsDirectory : public IMForwardingDirectory {
 public:
  void connect(std::shared_ptr<IMConversationDirectory> chain);

 protected:
  std::shared_ptr<IMConversationDirectory> next() const override;

 private:
  plat::Guarded<std::shared_ptr<IMConversationDirectory>> chain_;
};
