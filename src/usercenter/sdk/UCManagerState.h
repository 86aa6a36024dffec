#pragma once
// The session's process-wide state, shared by the files of UCManager only. Every field is read
// and written under `mutex`: sign-in completions, worker threads and the signer's error handling
// all reach it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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
  // Sign-ins and sign-outs counted in the order they are asked: a sign-in's answer is installed
  // only while no other was asked after it.
  std::uint64_t asks = 0;
  // The access tokens whose sign-out is under way: the sign-out ends their session, and nothing
  // else (a refusal of one, a renewal) acts on it meanwhile.
  std::multiset<std::string> leaving;
};

State& state();

// Counts a sign-in or a sign-out as asked now; a sign-in keeps the number to install by it.
std::uint64_t ask();
// Whether nothing was asked after the ask numbered so.
bool isLastAsked(std::uint64_t asked);
std::shared_ptr<UCManagerProtocol> handler();

AnswerDeclaration loginResponseClass();
AnswerDeclaration userClass();

// The API address of the current environment; nothing (with the require-argument error) when
// the environment has none.
bool apiURL(std::string& url, plat::Error* error);

}  // namespace uc_session
