#pragma once
// Connects the user centre's session to the IM connection: the IM sign-in is signed with the
// signed-in user's MAC token, the IM server's refusals of that token go back to the user centre,
// which renews or ends the session, and every IM user's services include its contact facades.

#include <functional>
#include <optional>
#include <string>

#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/protocol/IMAuthEnvironment.h"

class KQPSessionBridge {
 public:
  // Starts the user centre's session handling, installs the IM socket client, hands both the
  // sign-in signer and the token refresher to the IM core and installs the IM service layer.
  // Called once at process start.
  static void install();
  // The MAC credentials of the IM sign-in for the signed-in user; nothing when no one is.
  static std::optional<IMMacCredentials> signIMRequest(const IMSigningRequest& request);
};

// The user centre's side of the IM sign-in refusals. The renewal is a network call, so it runs on
// a global queue; `done` follows once it finished, whatever its outcome.
class KQPIMTokenRefresher : public IMTokenRefresher {
 public:
  void refreshToken(const std::string& uid, std::function<void()> done) override;
  void handleAuthError(const std::string& uid, const std::string& serverError,
                       std::function<void()> done) override;
};
