#pragma once
// Where chain elements hand what they learn from the server: every core observer gets the core
// message on the user's queue. post returns at once.

#include "im/sdk/core/chain/IMCoreMessage.h"

class IMCoreMessageDispatcher {
 public:
  virtual ~IMCoreMessageDispatcher() = default;
  virtual void post(const IMCoreMessagePtr& coreMessage) = 0;
};
