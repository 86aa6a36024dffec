#pragma once
// The base of the handles that sit between the connection core and the service layer: a core
// observer that sends through the core manager and hands finished events to the service
// manager. Both are held weakly; a handle whose dispatcher is gone hands nothing on.

#include <memory>

#include "im/sdk/core/chain/IMCoreObserver.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/shared/IMMessageDispatcher.h"

class IMCoreMessageHandle : public IMCoreObserver {
 public:
  IMCoreMessageHandle(std::weak_ptr<IMCoreSender> sender, std::weak_ptr<IMMessageDispatcher> dispatcher)
      : sender_(std::move(sender)), dispatcher_(std::move(dispatcher)) {}

  void onCoreMessageArrived(const IMCoreMessagePtr& /*coreMessage*/) override {}

  std::shared_ptr<IMCoreSender> sender() const { return sender_.lock(); }
  std::shared_ptr<IMMessageDispatcher> dispatcher() const { return dispatcher_.lock(); }

 private:
  std::weak_ptr<IMCoreSender> sender_;
  std::weak_ptr<IMMessageDispatcher> dispatcher_;
};
