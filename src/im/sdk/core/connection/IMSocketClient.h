#pragma once
// The bottom of the packet chain on real TCP: owns the current connection attempt, the address
// choice and the two assistants that keep the connection usable. Every callback of the
// connection runs on the service queue and is ignored unless it comes from the current one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/sdk/core/chain/IMSocketClientBase.h"

class IMSocketConnection;
class IMHostProvider;
class IMSocketStatusAssistant;
class IMSocketUsabilityAssistant;

// Renews the user's token when the server refuses the sign-in; the user centre fills it in. Each
// call ends by running `done` (on any thread) once the renewal has finished or failed.
class IMTokenRefresher {
 public:
  virtual ~IMTokenRefresher() = default;
  // The sign-in made with `signedWith` (its access token) was refused as unauthorised (-32600).
  virtual void refreshToken(const std::string& uid, const std::string& signedWith,
                            std::function<void()> done) = 0;
  // The server judged the token the sign-in was made with with this verdict (-32000).
  virtual void handleAuthError(const std::string& uid, const std::string& serverError,
                               const std::string& signedWith, std::function<void()> done) = 0;
};

class IMSocketClient : public IMSocketClientBase {
 public:
  static constexpr double kConnectTimeOutSeconds = 10.0;
  // A connection that could not be started because this device is short of descriptors,
  // memory or threads; its description names the shortage.
  static constexpr const char* kStartErrorDomain = "IMSocketClient";
  static constexpr long long kErrorShortage = 1;

  explicit IMSocketClient(std::shared_ptr<IMCoreContext> context);
  ~IMSocketClient() override;
  // The factory the core manager uses for every user.
  static void install();
  static void setTokenRefresher(std::shared_ptr<IMTokenRefresher> refresher);
  static std::shared_ptr<IMTokenRefresher> tokenRefresher();

  void start() override;
  void stop() override;
  std::int64_t getStatus() const override;

  void startConnect();
  void stopConnect();
  void resetHost();
  void processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet) override;

  IMSocketStatusAssistant& statusAssistant() const { return *statusAssistant_; }
  IMSocketUsabilityAssistant& usabilityAssistant() const { return *usabilityAssistant_; }
  IMHostProvider& hostProvider() const { return *hostProvider_; }

 protected:
  void didAttach() override;

 private:
  void clearConnection();
  void buildConnection();
  void connect();

  std::shared_ptr<IMSocketConnection> connection_;
  // Counts the starts: the failure of one start is not taken in once another has begun.
  std::uint64_t attempts_ = 0;
  std::shared_ptr<IMHostProvider> hostProvider_;
  std::shared_ptr<IMSocketStatusAssistant> statusAssistant_;
  std::shared_ptr<IMSocketUsabilityAssistant> usabilityAssistant_;
};
