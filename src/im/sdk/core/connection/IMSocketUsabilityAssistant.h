#pragma once
// Keeps a connection usable: the sign-in exchange on each new connection, the heart-beat, the
// reconnection timer, and the reactions to reachability, background and foreground, refused
// tokens and being displaced by another login. Service queue only, except the notice entries.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ZXUBackoff.h"
#include "platform/base/Error.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/notify/NotificationCenter.h"

class IMCoreContext;
class IMProtobufReceivedPacket;
class IMSocketClient;
class IMSocketStatusAssistant;

class IMSocketUsabilityAssistant : public std::enable_shared_from_this<IMSocketUsabilityAssistant> {
 public:
  static constexpr double kAuthWaitSeconds = 8.0;
  static constexpr double kHeartbeatSeconds = 120.0;
  static constexpr double kHeartbeatExpireSeconds = 10.0;
  // The first reconnection waits this long; consecutive failures back off from it (ZXUBackoff:
  // doubling with jitter up to 60 s), and a successful sign-in or a reachability change starts
  // again from it.
  static constexpr double kReconnectSeconds = 1.0;
  // Posted by the application stand-in.
  static constexpr const char* kDidEnterBackgroundNotification =
      "UIApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification =
      "UIApplicationWillEnterForegroundNotification";

  explicit IMSocketUsabilityAssistant(std::shared_ptr<IMCoreContext> context);
  ~IMSocketUsabilityAssistant();
  // Links the peers and starts observing the notices.
  void setPeers(std::weak_ptr<IMSocketClient> client, std::weak_ptr<IMSocketStatusAssistant> status);

  void startConnect() { stopAllTimer(); }
  void stopConnect() { stopAllTimer(); }
  void stopAllTimer();
  void sendAuthPacket();
  void receivePacket(IMProtobufReceivedPacket& packet);
  // A connection that ended takes its own timers with it: its sign-in wait or heart-beat expiry
  // would otherwise restart at once and cut the back-off short.
  void didDisconnect();
  // How many lost or failed connections have been taken in, their reconnection armed (read on
  // any thread): what a caller that waits for a loss to reach the client looks at.
  std::uint64_t lossesHandled() const { return lossesHandled_.load(); }
  void startReconnect(double seconds);
  // startReconnect with the back-off's next wait.
  void startBackedOffReconnect();
  void startHeartbeat();
  void sendHeartbeat(double seconds);

  // Tells the service layer (and so the facade's observers) why the connection failed.
  void reportConnectionError(const plat::Error& error);

  void reachabilityChanged(int status);
  void applicationDidEnterBackground();
  // The background time ran out.
  void stopBackgroundTask();
  void applicationWillEnterForeground();

 private:
  void receiveAuthPacket(IMProtobufReceivedPacket& packet);
  void receiveKickedOffline(IMProtobufReceivedPacket& packet);
  plat::TimerHandle arm(double seconds, void (IMSocketUsabilityAssistant::*fire)(), bool repeating = false);
  void authExpired();
  void heartbeatExpired();
  void reconnectFired();
  void heartbeatFired() { sendHeartbeat(kHeartbeatExpireSeconds); }

  std::shared_ptr<IMCoreContext> context_;
  std::weak_ptr<IMSocketClient> client_;
  std::weak_ptr<IMSocketStatusAssistant> status_;
  plat::TimerHandle authTimer_, heartbeatTimer_, heartbeatExpireTimer_, reconnectTimer_;
  std::atomic<bool> isBackground_{false};
  std::atomic<std::uint64_t> lossesHandled_{0};
  bool isSuspend_ = false;
  // A refused token waits for its renewal before the next attempt.
  bool waitingForToken_ = false;
  std::vector<plat::NotificationCenter::Token> tokens_;
  ZXUBackoff reconnectBackoff_;
};
