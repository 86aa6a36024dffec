#include "usercenter/sdk/UCTokenWithdrawal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/ZXULog.h"
#include "net/ModelJSONAdapter.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLEncoding.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "rest/NSError+VXRHelper.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCEnvironment.h"
#include "usercenter/sdk/UCHelper.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManagerState.h"
#include "usercenter/sdk/UCShareObject.h"

namespace {

struct Withdrawals {
  std::mutex mutex;
  bool loaded = false;
  std::vector<UCPendingRevocation> due;
  // The tokens being sent now, and those held (holdDue): a retry sends none of them meanwhile.
  std::set<std::string> sending;
  // The held ones, each with whether holding it made it due (a token due before stays due).
  std::map<std::string, bool> held;
  // A retry passed over a token being sent: it is owed once that send found no answer.
  bool retryOwed = false;
  // Retries wait for the launch to set the server's address.
  bool launched = false;
  // Bumped by the test reset, so a send still running then writes nothing into the next store.
  std::uint64_t generation = 0;
  std::shared_ptr<plat::NotificationCenter> center;
  plat::NotificationCenter::Token observer{};
};

Withdrawals& withdrawals() {
  static Withdrawals w;
  plat::ResetRegistry::addOnce<&UCTokenWithdrawal::resetForTesting>();
  return w;
}

const std::shared_ptr<plat::DispatchQueue>& queue() {
  static const auto q = plat::DispatchQueue::serial("com.vqj.uc.token-withdrawal");
  return q;
}

// The store's list joins what the process holds (a refused write keeps it here meanwhile).
void loadLocked(Withdrawals& w) {
  if (w.loaded) return;
  w.loaded = true;
  const auto stored = UCKeyChain::pendingRevocations();
  if (!stored) {
    ZXU_LOG_ERROR("the withdrawals due cannot be read: those of earlier runs are not tried");
    return;
  }
  for (const auto& item : *stored)
    if (std::ranges::find(w.due, item) == w.due.end()) w.due.push_back(item);
}

void saveLocked(const Withdrawals& w) {
  static_cast<void>(UCKeyChain::setPendingRevocations(w.due));
}

// Files the token as due, in the store too, unless it is already; answers whether it was added.
bool addDueLocked(Withdrawals& w, const UCPendingRevocation& item) {
  loadLocked(w);
  if (std::ranges::find(w.due, item) != w.due.end()) return false;
  w.due.push_back(item);
  saveLocked(w);
  return true;
}

UCTokenWithdrawal::Outcome send(const UCPendingRevocation& item, plat::Error* error) {
  std::string api;
  if (!uc_session::apiURL(api, error)) return UCTokenWithdrawal::Outcome::NotAnswered;
  auto token = std::make_shared<UCMacToken>();
  token->setAccessToken(item.accessToken);
  token->setMacKey(item.macKey);
  const auto signer = UCDelegateObject::singleton();
  plat::Value answer;
  plat::Error failure;
  const auto operation = UCShareObject::restDaoManager()->DELETESynchronous(
      api + "/tokens/" + plat::percentEscapePathSegment(item.accessToken), plat::Value(),
      [signer, token, hosts = uc_credentialHosts()](plat::URLRequest& request) {
        request.markCarriesCredential(hosts);
        signer->signWithOwnToken(request, *token);
      },
      ModelClass::notRead(), &answer, &failure);
  plat::setError(error, failure);
  if (!failure) return UCTokenWithdrawal::Outcome::Withdrawn;
  // A clock the server does not accept says nothing of the token: set it right for the next try.
  if (vxr_errorCodeHasSuffix(failure, "UC/AUTH_INVALID_TIMESTAMP")) {
    signer->handleTimestampError(failure, plat::URLRequest());
    return UCTokenWithdrawal::Outcome::NotAnswered;
  }
  // A refusal is the server's word on the token; a failure of its own, a request that took too
  // long or came too often, is no answer.
  const auto response = operation ? operation->response() : std::nullopt;
  const int status = response ? response->statusCode : 0;
  if (status >= 400 && status < 500 && status != 408 && status != 429)
    return UCTokenWithdrawal::Outcome::Refused;
  return UCTokenWithdrawal::Outcome::NotAnswered;
}

void finish(const UCPendingRevocation& item, UCTokenWithdrawal::Outcome outcome, std::uint64_t generation) {
  auto& w = withdrawals();
  bool retry = false;
  {
    const std::lock_guard lock(w.mutex);
    if (generation != w.generation) return;
    w.sending.erase(item.accessToken);
    if (outcome != UCTokenWithdrawal::Outcome::NotAnswered) {
      std::erase(w.due, item);
      saveLocked(w);
    } else if (w.retryOwed) {
      w.retryOwed = false;
      retry = true;
    }
  }
  if (retry) UCTokenWithdrawal::retryDue();
}

void retryPass() {
  auto& w = withdrawals();
  std::vector<UCPendingRevocation> todo;
  std::uint64_t generation = 0;
  const auto environment = UCEnvironment::currentServiceEnvironment();
  {
    const std::lock_guard lock(w.mutex);
    loadLocked(w);
    generation = w.generation;
    for (const auto& item : w.due) {
      // A token of another environment waits for its own server.
      if (item.environment != environment) continue;
      if (w.sending.contains(item.accessToken)) {
        w.retryOwed = true;
        continue;
      }
      w.sending.insert(item.accessToken);
      todo.push_back(item);
    }
  }
  for (const auto& item : todo)
    finish(item, send(item, nullptr), generation);
}

}  // namespace

UCTokenWithdrawal::Outcome UCTokenWithdrawal::withdraw(const UCMacToken& token, std::int64_t environment,
                                                       plat::Error* error) {
  const UCPendingRevocation item{token.accessToken(), token.macKey(), environment};
  auto& w = withdrawals();
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(w.mutex);
    loadLocked(w);
    generation = w.generation;
    // Kept before it is sent: a sign-out the app does not live to see answered is tried again.
    if (std::ranges::find(w.due, item) == w.due.end()) {
      w.due.push_back(item);
      saveLocked(w);
    }
    w.sending.insert(item.accessToken);
  }
  const auto outcome = send(item, error);
  finish(item, outcome, generation);
  return outcome;
}

void UCTokenWithdrawal::withdrawLater(const UCMacToken& token, std::int64_t environment) {
  const UCPendingRevocation item{token.accessToken(), token.macKey(), environment};
  if (item.accessToken.empty()) return;
  auto& w = withdrawals();
  {
    const std::lock_guard lock(w.mutex);
    addDueLocked(w, item);
  }
  // A sign-in has just reached the server: its address is known, launched or not.
  queue()->async(retryPass);
}

void UCTokenWithdrawal::holdDue(const UCMacToken& token, std::int64_t environment) {
  const UCPendingRevocation item{token.accessToken(), token.macKey(), environment};
  if (item.accessToken.empty()) return;
  auto& w = withdrawals();
  const std::lock_guard lock(w.mutex);
  const bool added = addDueLocked(w, item);
  w.sending.insert(item.accessToken);
  w.held.emplace(item.accessToken, added);
}

void UCTokenWithdrawal::releaseHeld(const UCMacToken& token, bool withdraw) {
  auto& w = withdrawals();
  {
    const std::lock_guard lock(w.mutex);
    // Held before a test's reset: that process state is gone.
    const auto it = w.held.find(token.accessToken());
    if (it == w.held.end()) return;
    const bool added = it->second;
    w.held.erase(it);
    w.sending.erase(token.accessToken());
    if (!withdraw && added) {
      std::erase_if(w.due,
                    [&](const UCPendingRevocation& item) { return item.accessToken == token.accessToken(); });
      saveLocked(w);
      return;
    }
  }
  queue()->async(retryPass);
}

void UCTokenWithdrawal::retryDue() {
  auto& w = withdrawals();
  {
    // Nothing is queued while nothing is due: most launches and network changes find none.
    const std::lock_guard lock(w.mutex);
    if (!w.launched || (w.loaded && w.due.empty())) return;
  }
  queue()->async(retryPass);
}

void UCTokenWithdrawal::start() {
  auto& w = withdrawals();
  {
    const std::lock_guard lock(w.mutex);
    if (w.center) w.center->removeObserver(w.observer);
    w.center = plat::NotificationCenter::defaultCenter();
    w.observer = w.center->addObserver(
        plat::Reachability::kDidChangeNotification, [](const plat::Notification& notification) {
          const auto status = notification.userInfo[plat::Reachability::kStatusKey].intValue();
          if (status > 0) retryDue();
        });
    // Read here, on the launching thread, as the stored sign-in is.
    loadLocked(w);
  }
}

void UCTokenWithdrawal::launch() {
  auto& w = withdrawals();
  {
    const std::lock_guard lock(w.mutex);
    w.launched = true;
  }
  retryDue();
}

std::size_t UCTokenWithdrawal::dueCount() {
  auto& w = withdrawals();
  const std::lock_guard lock(w.mutex);
  loadLocked(w);
  return w.due.size();
}

void UCTokenWithdrawal::resetForTesting() {
  auto& w = withdrawals();
  const std::lock_guard lock(w.mutex);
  if (w.center) w.center->removeObserver(w.observer);
  w.center.reset();
  w.loaded = false;
  w.due.clear();
  w.sending.clear();
  w.held.clear();
  w.retryOwed = false;
  w.launched = false;
  ++w.generation;
}
