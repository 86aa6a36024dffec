#pragma once
// The process-wide flower client: three services, each replaceable by another implementation of
// its protocol and made on first read.
//
// Start-up calls SendFlowerManager::start() once, before any component starts: it selects
// production and puts the flower base among the hosts the request signer signs for (the signer
// adds the MAC "Authorization" header only to those). setEnvironment keeps the registration.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/base/Object.h"
#include "social/flower/sdk/SFProtocols.h"

class SendFlowerManager : public plat::Object {
 public:
  static constexpr const char* kSigningHostSourceName = "sendflower";

  static std::shared_ptr<SendFlowerManager> currentManager();
  static void resetShared();

  static void start();
  // 0-5 as SendFlowerEnvironment lists them; any other number changes nothing.
  static void setEnvironment(std::int64_t environment);
  static void registerSigningHosts();

  std::string className() const override { return "SendFlowerManager"; }

  std::shared_ptr<SFISendFlowerService> sendFlowerService();
  void setSendFlowerService(std::shared_ptr<SFISendFlowerService> service);
  std::shared_ptr<SFIFlowerRankService> rankFlowerService();
  void setRankFlowerService(std::shared_ptr<SFIFlowerRankService> service);
  std::shared_ptr<SFIMessageService> messageService();
  void setMessageService(std::shared_ptr<SFIMessageService> service);

 private:
  std::mutex mutex_;
  std::shared_ptr<SFISendFlowerService> send_;
  std::shared_ptr<SFIFlowerRankService> rank_;
  std::shared_ptr<SFIMessageService> message_;
};
