/*
 * Runs the timers and reactions that keep a signed-in connection going. Sign-in, heart-beat and
 * reconnection each arm a timer, and the expiry handlers all end in the status peer's
 * restartConnect(), which cancels every timer here before a new attempt. Incoming packets cancel
 * the waits they answer, while losses and most refusals go through a shared back-off that only a
 * successful sign-in or a returning network resets. Notices arriving from outside are moved to the
 * service queue before they touch anything but the atomic background flag.
 */
#include "im/sdk/core/connection/IMSocketUsabilityAssistant.h"

#include <chrono>

#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageDispatcher.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/core/connection/IMSocketStatusAssistant.h"
#include "im/sdk/core/packets/IMOutPacketProtobufCreatManager.h"
#include "im/sdk/core/packets/IMProtobufReceivedPacket.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/protocol/User_access_server_client_methods.pb.h"
#include "platform/notify/Reachability.h"

namespace {
constexpr std::int32_t kAuthMethod = 0x3000;
constexpr std::int32_t kKickedOfflineMethod = -16386;
// This code and the next both lead to a token renewal when a refresher is set: this one through
// refreshToken(), the next through handleAuthError() with the server's message.
constexpr std::int32_t kErrorUnauthorized = -32600;
constexpr std::int32_t kErrorTokenVerdict = -32000;
constexpr std::int32_t kErrorNoEncryption = -32604;

// Keeps fractions of a second, which the back-off's jittered waits need; whatever is finer than
// the platform's tick is cut off.
plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}
}  // namespace

IMSocketUsabilityAssistant::IMSocketUsabilityAssistant(std::shared_ptr<IMCoreContext> context)
    : context_(std::move(context)) {}

IMSocketUsabilityAssistant::~IMSocketUsabilityAssistant() {
  auto center = plat::NotificationCenter::defaultCenter();
  for (auto token : tokens_)
    center->removeObserver(token);
}

// Call once, on an object already owned by a shared_ptr: each call registers three more observers,
// and their weak pointers would be empty without an owner, leaving the handlers without effect.
void IMSocketUsabilityAssistant::setPeers(std::weak_ptr<IMSocketClient> client,
                                          std::weak_ptr<IMSocketStatusAssistant> status) {
  client_ = std::move(client);
  status_ = std::move(status);
  auto center = plat::NotificationCenter::defaultCenter();
  auto weak = weak_from_this();
  tokens_.push_back(
      center->addObserver(plat::Reachability::kDidChangeNotification, [weak](const plat::Notification& n) {
        if (auto self = weak.lock()) {
          const int status = static_cast<int>(n.userInfo[plat::Reachability::kStatusKey].intValue());
          // The status is read from the notice here and only the number is carried over. The
          // queued job captures the weak pointer, not self, so it does not prolong this object's
          // life.
          self->context_->serviceQueue()->async([weak, status] {
            if (auto s = weak.lock()) s->reachabilityChanged(status);
          });
        }
      }));
  tokens_.push_back(center->addObserver(kDidEnterBackgroundNotification, [weak](const plat::Notification&) {
    if (auto self = weak.lock()) self->applicationDidEnterBackground();
  }));
  tokens_.push_back(center->addObserver(kWillEnterForegroundNotification, [weak](const plat::Notification&) {
    if (auto self = weak.lock()) self->applicationWillEnterForeground();
  }));
}

// The task holds only a weak pointer, so a pending timer does not keep the object alive and fires
// into nothing once it is gone. A repeating timer waits one full interval before its first run.
plat::TimerHandle IMSocketUsabilityAssistant::arm(double s, void (IMSocketUsabilityAssistant::*fire)(),
                                                  bool repeating) {
  auto task = [weak = weak_from_this(), fire] {
    if (auto self = weak.lock()) ((*self).*fire)();
  };
  const auto& queue = context_->serviceQueue();
  return repeating ? queue->scheduleRepeating(seconds(s), seconds(s), task)
                   : queue->schedule(seconds(s), task);
}

void IMSocketUsabilityAssistant::stopAllTimer() {
  authTimer_.cancel();
  heartbeatTimer_.cancel();
  heartbeatExpireTimer_.cancel();
  reconnectTimer_.cancel();
}

void IMSocketUsabilityAssistant::didDisconnect() {
  authTimer_.cancel();
  heartbeatTimer_.cancel();
  heartbeatExpireTimer_.cancel();
  startBackedOffReconnect();
  // Raised last, so a thread that sees the new count knows the reconnection timer is already
  // armed.
  lossesHandled_.fetch_add(1);
}

void IMSocketUsabilityAssistant::sendAuthPacket() {
  auto client = client_.lock();
  if (!client) return;
  plat::Error error;
  auto packet = context_->factory()->creat_AUTH_REQUEST(&error);
  authTimer_ = arm(kAuthWaitSeconds, &IMSocketUsabilityAssistant::authExpired);
  // Without credentials there is nothing to sign in with: the wait ends in a restart.
  if (!packet) {
    IM_CORE_LOG_ERROR("no sign-in request: {}", error.localizedDescription());
    return;
  }
  client->processSendPacket(packet);
}

// Restarts at once, without the back-off. restartConnect() does nothing when the switch is off, so
// a late expiry cannot revive a stopped connection.
void IMSocketUsabilityAssistant::authExpired() {
  IM_CORE_LOG_ERROR("no sign-in answer in time, restarting");
  if (auto status = status_.lock()) status->restartConnect();
}

void IMSocketUsabilityAssistant::heartbeatExpired() {
  IM_CORE_LOG_ERROR("no packet after the heart-beat, restarting");
  if (auto status = status_.lock()) status->restartConnect();
}

void IMSocketUsabilityAssistant::reconnectFired() {
  IM_CORE_LOG_INFO("reconnecting");
  if (auto status = status_.lock()) status->restartConnect();
}

// Routes by method and op together: a sign-in method with an op other than 2 is not taken as an
// answer. Op 3 is the server's own heart-beat and gets an acknowledgement. Packets matching no
// branch still cancel the heart-beat expiry at the end.
void IMSocketUsabilityAssistant::receivePacket(IMProtobufReceivedPacket& packet) {
  const auto op = packet.header.op;
  if (packet.methodID == kAuthMethod && op == 2) {
    receiveAuthPacket(packet);
  } else if (packet.methodID == kKickedOfflineMethod && op == 1) {
    receiveKickedOffline(packet);
  } else if (op == 3) {
    if (auto client = client_.lock()) client->processSendPacket(context_->factory()->creat_HEARTBEAT_ACK());
  } else if (op == 4) {
    IM_CORE_LOG_DEBUG("heart-beat answered");
  }
  // Any packet from the server proves the connection alive.
  heartbeatExpireTimer_.cancel();
}

void IMSocketUsabilityAssistant::receiveAuthPacket(IMProtobufReceivedPacket& packet) {
  // Cancelled for refusals too; otherwise the eight-second wait would restart the connection in
  // the middle of a token renewal or a longer back-off.
  authTimer_.cancel();
  auto status = status_.lock();
  if (packet.err_code == 0) {
    IM_CORE_LOG_INFO("signed in");
    // Makes a renewal answer that arrives after this sign-in do nothing; it would otherwise arm a
    // reconnection and tear down a working connection.
    waitingForToken_ = false;
    reconnectBackoff_.reset();
    if (status) status->setStatus(1);
    startHeartbeat();
    return;
  }
  IM_CORE_LOG_ERROR("sign-in refused: {} {}", packet.err_code, packet.err_msg);
  auto refresher = IMSocketClient::tokenRefresher();
  // With no refresher set, a refused token is handled like other refusals and simply retried after
  // the back-off.
  if ((packet.err_code == kErrorUnauthorized || packet.err_code == kErrorTokenVerdict) && refresher) {
    // One renewal per refusal; the next attempt waits for it rather than retrying each second.
    if (waitingForToken_) return;
    waitingForToken_ = true;
    // May be called from another thread, since it moves to the service queue first. A second call
    // finds the flag cleared and is ignored. The refresher has to call it after a failed renewal
    // as well, because this path arms no reconnection itself.
    auto done = [weak = weak_from_this(), queue = context_->serviceQueue()] {
      queue->async([weak] {
        auto self = weak.lock();
        if (!self || !self->waitingForToken_) return;
        self->waitingForToken_ = false;
        self->startBackedOffReconnect();
      });
    };
    if (packet.err_code == kErrorUnauthorized)
      refresher->refreshToken(context_->uid(), context_->factory()->signedInWith(), done);
    else
      refresher->handleAuthError(context_->uid(), packet.err_msg, context_->factory()->signedInWith(), done);
    return;
  }
  // Configuration alone decides on encryption: a server that takes no encrypted packets is not
  // followed into the clear. The connection goes, the user hears why, and the next attempt still
  // encrypts.
  if (packet.err_code == kErrorNoEncryption &&
      context_->factory()->encryptType() != IMOutPacketProtobufCreatManager::kEncryptNone) {
    IM_CORE_LOG_ERROR("the server takes no encrypted packets; encryption is configured and stays on");
    reportConnectionError(plat::Error::withDescription(
        IMOutPacketProtobufCreatManager::kErrorDomain, kErrorNoEncryption,
        "The IM server does not accept encrypted packets; IM encryption is configured, so the connection "
        "was closed"));
    if (auto client = client_.lock()) client->stopConnect();
  }
  // The old connection may still be open here; when the timer fires, restartConnect() closes it
  // before starting the next one.
  startBackedOffReconnect();
}

void IMSocketUsabilityAssistant::receiveKickedOffline(IMProtobufReceivedPacket& packet) {
  auto* request = dynamic_cast<IMPacketCommonRequest*>(&packet);
  // A packet of another type or without a notice body gives an empty reason, which counts as a
  // login elsewhere unless the device name is empty too.
  const auto* notice = request ? request->request<impb::KickedOfflineNotify>() : nullptr;
  const std::string reason = notice ? notice->reason() : std::string();
  if (reason == context_->factory()->getDeviceName()) {
    IM_CORE_LOG_INFO("an older session of this device was dropped, restarting");
    if (auto status = status_.lock()) status->restartConnect();
    // The packet is passed by reference, so the mark reaches the caller.
    packet.isIgnore = true;
    return;
  }
  IM_CORE_LOG_WARN("signed in elsewhere: {}", reason);
  // Unlike the branch above, this one asks for no restart and arms no reconnection.
  if (auto client = client_.lock()) client->stop();
}

void IMSocketUsabilityAssistant::startReconnect(double s) {
  reconnectTimer_ = arm(s, &IMSocketUsabilityAssistant::reconnectFired);
}

void IMSocketUsabilityAssistant::startBackedOffReconnect() {
  // Each call moves the back-off one step on, even if the timer armed here is later cancelled, so
  // call it once per failure. A wait of 1.5 s is logged as 1500 ms and passed on as 1.5.
  const auto wait = reconnectBackoff_.nextDelay();
  IM_CORE_LOG_INFO("reconnecting in {} ms",
                   std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
  startReconnect(std::chrono::duration<double>(wait).count());
}

void IMSocketUsabilityAssistant::startHeartbeat() {
  // The first beat goes out 120 s after sign-in. If the connection dies silently at 121 s, the
  // beat at 240 s gets no answer and the expiry restarts it at 250 s.
  heartbeatTimer_ = arm(kHeartbeatSeconds, &IMSocketUsabilityAssistant::heartbeatFired, true);
}

void IMSocketUsabilityAssistant::sendHeartbeat(double s) {
  // Armed before the send and even when the client is gone, so a beat that cannot be sent also
  // ends in a restart. Any received packet cancels it, not just the heart-beat's answer.
  heartbeatExpireTimer_ = arm(s, &IMSocketUsabilityAssistant::heartbeatExpired);
  if (auto client = client_.lock()) client->processSendPacket(context_->factory()->creat_KEEP_ALIVE());
}

void IMSocketUsabilityAssistant::reportConnectionError(const plat::Error& error) {
  auto message = IMCoreMessage::initWithType(IMCoreNotifyConnectionError);
  message->content.set(kCN_CONNECTION_ERROR_DOMAIN, plat::Value(error.domain));
  message->content.set(kCN_CONNECTION_ERROR_CODE, plat::Value(error.code));
  message->content.set(kCN_CONNECTION_ERROR_DESCRIPTION, plat::Value(error.localizedDescription()));
  if (auto dispatcher = context_->dispatcher()) dispatcher->post(message);
}

void IMSocketUsabilityAssistant::reachabilityChanged(int status) {
  auto client = client_.lock();
  // Done for every change, including a loss, and before the connectivity check below can start a
  // new attempt.
  if (client) client->resetHost();
  auto statusAssistant = status_.lock();
  if (!statusAssistant) return;
  if (status == 1 || status == 2) {
    IM_CORE_LOG_INFO("network connected");
    // A new network is worth trying at once: a reconnection waiting out a long back-off is
    // brought forward to the first wait.
    if (reconnectTimer_.active()) {
      reconnectBackoff_.reset();
      startBackedOffReconnect();
    }
    // With status 3 this connects at once, and startConnect() cancels the timer just armed above.
    // With 1 or 2 it sends a heart-beat and leaves that timer running.
    statusAssistant->checkConnectivity();
  } else {
    IM_CORE_LOG_INFO("network disconnected");
    // Also cancels the reconnection timer, so no attempts run without a network. The status is
    // left at 3, from which the next reachable notice connects again.
    statusAssistant->stopConnect();
  }
}

void IMSocketUsabilityAssistant::applicationDidEnterBackground() {
  // Only sets the flag, on the thread that posts the notice; the connection stays up until
  // stopBackgroundTask() runs.
  isBackground_.store(true);
}

void IMSocketUsabilityAssistant::stopBackgroundTask() {
  context_->serviceQueue()->async([weak = weak_from_this()] {
    auto self = weak.lock();
    // Checked on the queue, not by the caller: if the return to the foreground was handled first,
    // the flag is false and the connection is kept.
    if (!self || !self->isBackground_.load()) return;
    self->isSuspend_ = true;
    if (auto status = self->status_.lock()) status->stopConnect();
  });
}

void IMSocketUsabilityAssistant::applicationWillEnterForeground() {
  context_->serviceQueue()->async([weak = weak_from_this()] {
    auto self = weak.lock();
    if (!self) return;
    self->isBackground_.store(false);
    // Reconnects only if stopBackgroundTask() closed the connection. After a short stay in the
    // background the flag is still false and the live connection is left alone.
    if (self->isSuspend_) {
      self->isSuspend_ = false;
      if (auto status = self->status_.lock()) status->startConnect();
    }
  });
}
