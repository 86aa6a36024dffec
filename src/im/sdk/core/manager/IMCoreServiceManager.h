#pragma once
// What the connection core asks of the user's service manager, which owns it: the user, the
// time of the first sign-in of this manager, the core manager and the conversation layer's inbox
// fetch. The service manager is also where finished events go (IMMessageDispatcher).

#include <cstdint>
#include <memory>

#include "im/sdk/shared/IMMessageDispatcher.h"

class IMCoreManager;
class IMInboxFetchHandle;

class IMCoreServiceManager : public IMMessageDispatcher {
 public:
  // The signed-in user's id (the configuration's).
  virtual std::uint64_t uid() const = 0;
  // Server seconds of the first successful sign-in of this manager; 0 before it.
  virtual std::uint32_t authTime() const = 0;
  virtual void setAuthTime(std::uint32_t serverSeconds) = 0;
  virtual std::shared_ptr<IMCoreManager> coreManager() const = 0;
  // The conversation manager's message handle.
  virtual std::shared_ptr<IMInboxFetchHandle> inboxFetchHandle() const = 0;
};
