#pragma once
// The running switch and the connection status the rest of the core sees; decides when an
// attempt may start and posts every status change as a core message. Service queue only.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/dispatch/TimerHandle.h"

class IMCoreContext;
class IMSocketClient;
class IMSocketUsabilityAssistant;

class IMSocketStatusAssistant : public std::enable_shared_from_this<IMSocketStatusAssistant> {
 public:
  static constexpr double kStatusCheckSeconds = 3.0;

  explicit IMSocketStatusAssistant(std::shared_ptr<IMCoreContext> context);
  void setPeers(std::weak_ptr<IMSocketClient> client, std::weak_ptr<IMSocketUsabilityAssistant> usability);

  void start();
  void stop();
  std::int64_t getStatus() const { return imStatus_.load(); }
  void setStatus(std::int64_t status);
  void startConnect();
  void stopConnect();
  void restartConnect();
  void checkConnectivity();
  void checkStatus();
  bool isRunning() const { return sockStatus_ == 0; }

  static std::string statusName(std::int64_t status);

 private:
  std::shared_ptr<IMCoreContext> context_;
  std::weak_ptr<IMSocketClient> client_;
  std::weak_ptr<IMSocketUsabilityAssistant> usability_;
  int sockStatus_ = 1;
  std::atomic<std::int64_t> imStatus_{3};
  plat::TimerHandle statusCheckTimer_;
};
