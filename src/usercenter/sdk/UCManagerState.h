#pragma once
// The session's process-wide state, shared by the files of UCManager only. Every field is read
// and written under `mutex`: sign-in completions, worker threads and the signer's error handling
// all reach it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ModelClass;
class UCCurrentUser;
class UCCurrentUserAbility;
class UCManagerProtocol;
class UCThirdPartyLoginAbility;

namespace uc_session {

struct State {
  std::mutex mutex;
  std::shared_ptr<UCCurrentUser> currentUser;
  // Lets a repeated sign-in of the same uid reuse its user object; one entry at most.
  std::map<std::uint64_t, std::shared_ptr<UCCurrentUser>> users;
  std::shared_ptr<UCManagerProtocol> handler;
  bool enableAutoLogin = true;
  bool organizationIncrement = true;
  std::shared_ptr<UCThirdPartyLoginAbility> thirdLoginAbility;
  std::shared_ptr<UCCurrentUserAbility> currentUserAbility;
};

State& state();
std::shared_ptr<UCManagerProtocol> handler();

AnswerDeclaration loginResponseClass();
AnswerDeclaration userClass();

// The API address of the current environment; nothing (with the require-argument error) when
// the environment has none.
bool apiURL(std::string& url, plat::Error* error);

}  // namespace uc_session
