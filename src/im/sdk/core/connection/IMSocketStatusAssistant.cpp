/*
 * Holds a running switch and a connection status (1 connected, 2 connecting, 3 disconnected) and
 * drives two weakly held peers from them. Starting and stopping set the status first, which posts
 * it as a core message, and then pass the order to the client and the usability peer. Apart from
 * the status setter, the entry points do nothing useful until start() has turned the switch on.
 */
#include "im/sdk/core/connection/IMSocketStatusAssistant.h"

#include <chrono>

#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageDispatcher.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/notify/Reachability.h"

IMSocketStatusAssistant::IMSocketStatusAssistant(std::shared_ptr<IMCoreContext> context)
    : context_(std::move(context)) {}

void IMSocketStatusAssistant::setPeers(std::weak_ptr<IMSocketClient> client,
                                       std::weak_ptr<IMSocketUsabilityAssistant> usability) {
  client_ = std::move(client);
  usability_ = std::move(usability);
}

std::string IMSocketStatusAssistant::statusName(std::int64_t status) {
  switch (status) {
    case 1:
      return "IMCoreStatusConnected";
    case 2:
      return "IMCoreStatusConnecting";
    case 3:
      return "IMCoreStatusDisConnected";
    default:
      return "unknow";
  }
}

void IMSocketStatusAssistant::start() {
  if (isRunning()) return;
  // Zero means running and has to be set first, because startConnect() returns early while
  // isRunning() is false.
  sockStatus_ = 0;
  startConnect();
  statusCheckTimer_ = context_->serviceQueue()->schedule(std::chrono::seconds(3), [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->checkStatus();
  });
}

void IMSocketStatusAssistant::stop() {
  if (!isRunning()) return;
  // Must run before the switch goes to 1: stopConnect() does nothing once isRunning() is false, so
  // the socket and the peer's timers would stay up.
  stopConnect();
  sockStatus_ = 1;
  statusCheckTimer_.cancel();
}

void IMSocketStatusAssistant::setStatus(std::int64_t status) {
  IM_CORE_LOG_INFO("IM status {} -> {}", statusName(imStatus_.load()), statusName(status));
  // Stored before the post, so a handler that calls getStatus() sees the new value. Setting the
  // same status again still posts a message.
  imStatus_.store(status);
  auto message = IMCoreMessage::initWithType(0);
  message->content.set(kCN_CSC_STATUS, plat::Value(static_cast<long long>(status)));
  if (auto dispatcher = context_->dispatcher()) dispatcher->post(message);
}

void IMSocketStatusAssistant::startConnect() {
  if (!isRunning() || !plat::Reachability::shared()->isReachable()) return;
  setStatus(2);
  if (auto client = client_.lock()) client->startConnect();
  if (auto usability = usability_.lock()) usability->startConnect();
}

void IMSocketStatusAssistant::stopConnect() {
  if (!isRunning()) return;
  setStatus(3);
  if (auto client = client_.lock()) client->stopConnect();
  if (auto usability = usability_.lock()) usability->stopConnect();
}

void IMSocketStatusAssistant::restartConnect() {
  if (!isRunning()) return;
  stopConnect();
  // Without a reachable network this returns early, so a restart then leaves the status at 3.
  startConnect();
}

void IMSocketStatusAssistant::checkConnectivity() {
  if (!isRunning()) return;
  const auto status = getStatus();
  // A status of 1 or 2 may be out of date, so a heart-beat tests it: ten seconds without a packet
  // leads to a restart.
  if (status == 1 || status == 2) {
    if (auto usability = usability_.lock())
      usability->sendHeartbeat(IMSocketUsabilityAssistant::kHeartbeatExpireSeconds);
  } else if (status == 3) {
    startConnect();
  }
}

void IMSocketStatusAssistant::checkStatus() {
  if (isRunning() && getStatus() == 3) startConnect();
}
