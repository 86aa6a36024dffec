#pragma once
// Connects the user centre's session to the IM connection: the IM sign-in is signed with the
// signed-in user's MAC token, the IM server's refusals of that token go back to the user centre,
// which renews or ends the session, and every IM user's services include its contact facades.
// A sign-in (or a sign-in restored at launch) and a sign-out are announced to the components,
// so the IM component starts and stops IM for the user.

#include <functional>
#include <optional>
#include <string>

#include "im/sdk/core/connection/IMSocketClient.h"
#include "im/sdk/protocol/IMAuthEnvironment.h"
#include "usercenter/sdk/UCManager.h"

class KQPSessionBridge {
 public:
  // Starts the user centre's session handling, installs the IM socket client, hands both the
  // sign-in signer and the token refresher to the IM core and installs the IM service layer.
  // Called once at process start.
  static void install();
  // The MAC credentials of the IM sign-in for the signed-in user; nothing when no one is.
  static std::optional<IMMacCredentials> signIMRequest(const IMSigningRequest& request);

  // Signs in by password through the user centre; once signed in, the components hear the
  // sign-in event before `success` runs.
  static void login(const std::string& loginName, const std::string& password,
                    UCManager::LoginSuccess success, UCManager::Failure failure);
  // The container's sign-in event for the signed-in user; nothing when no one is signed in.
  static void announceSignIn();
  // The container's sign-out event for the signed-in user.
  static void announceSignOut();
};

// The user centre's side of the IM sign-in refusals. The renewal is a network call, so it runs on
// a global queue; `done` follows once it finished, whatever its outcome.
class KQPIMTokenRefresher : public IMTokenRefresher {
 public:
  void refreshToken(const std::string& uid, const std::string& signedWith,
                    std::function<void()> done) override;
  void handleAuthError(const std::string& uid, const std::string& serverError, const std::string& signedWith,
                       std::function<void()> done) override;
};
