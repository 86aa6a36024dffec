#pragma once
// Records what a successful sign-in tells: the server's clock, the point id of this login for
// every later request, and the time of the first sign-in of the service manager.

#include <memory>

#include "im/sdk/core/chain/IMPacketProcessChainB.h"

class IMCoreServiceManager;

class IMlowLevelPacketControlChainB : public IMPacketProcessChainB {
 public:
  using IMPacketProcessChainB::IMPacketProcessChainB;

  void setServiceManager(std::weak_ptr<IMCoreServiceManager> serviceManager) {
    serviceManager_ = std::move(serviceManager);
  }

  void handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) override;

 private:
  std::weak_ptr<IMCoreServiceManager> serviceManager_;
};
