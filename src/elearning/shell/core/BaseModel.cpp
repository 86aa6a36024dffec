/*
 * Ties the models to the person signed in and to the state of their lists. Account lookups prefer
 * the live user over the stored key, and the cache keys are built on that answer, so a change of
 * user changes the keys. Each report passes through receiveMessage, which updates the first-page
 * state, lets the base model and observers handle it and then announces study progress. The
 * sign-in record is shared by all models and guarded by its own mutex.
 */
#include "elearning/shell/core/BaseModel.h"

#include <mutex>

#include "appframework/NetworkStatus.h"
#include "appframework/TextDigest.h"
#include "elearning/shell/core/AppConfig.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/base/ResetRegistry.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// The two texts belong together: they are written and read under one lock, so nobody sees one
// person's account with another's predecessor.
struct SignInRecord {
  std::mutex mutex;
  std::string account;  // whose sign-in was heard
  std::string before;   // what the key held then
};
SignInRecord& signInRecord() {
  static SignInRecord record;
  return record;
}

}  // namespace

// Needs a user, a token and a non-zero uid. Uid 42 without a user name gives "42".
std::optional<std::string> BaseModel::signedInAccount() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  if (!user || !current->macToken() || user->uid() == 0) return std::nullopt;
  return user->userName().empty() ? std::to_string(user->uid()) : user->userName();
}

std::string BaseModel::lastLoginAccount() {
  if (auto account = signedInAccount()) return std::move(*account);
  return plat::UserDefaults::standard()->stringForKey(kLastLoginAccountKey);
}

// With A stored and B signing in, the record becomes account B, before A, and the key then holds
// B. The record is written even when the key already matches, so a second call for B makes the
// predecessor B.
void BaseModel::followSignIn() {
  plat::ResetRegistry::addOnce<&BaseModel::resetForTesting>();
  const auto account = signedInAccount();
  if (!account) return;
  const auto defaults = plat::UserDefaults::standard();
  const std::string stored = defaults->stringForKey(kLastLoginAccountKey);
  auto& record = signInRecord();
  {
    std::lock_guard lock(record.mutex);
    record.account = *account;
    record.before = stored;
  }
  if (stored == *account) return;
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(*account), kLastLoginAccountKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

std::string BaseModel::accountBeforeSignIn() {
  const auto account = signedInAccount();
  const std::string stored = plat::UserDefaults::standard()->stringForKey(kLastLoginAccountKey);
  auto& record = signInRecord();
  std::lock_guard lock(record.mutex);
  // Only while the key still holds what her sign-in stored.
  if (account && record.account == *account && stored == *account) return record.before;
  return stored;
}

void BaseModel::resetForTesting() {
  auto& record = signInRecord();
  std::lock_guard lock(record.mutex);
  record.account.clear();
  record.before.clear();
}

// The separator is written before each part but the first, so "a", "", "b" is digested as "a&&b"
// and an empty part still counts.
std::string BaseModel::cacheKeyOf(std::initializer_list<std::string> parts) {
  std::string text;
  bool first = true;
  for (const auto& part : parts) {
    if (!first) text += '&';
    first = false;
    text += part;
  }
  return appfw::md5Upper(text);
}

std::string BaseModel::projectCacheKey() const {
  return cacheKeyOf({modelClassName(), lastLoginAccount(), AppConfig::shareInstance()->projectId});
}

::ApiRoutine* BaseModel::ownRoutine(appfw::Message& message) const {
  auto* routine = asApiRoutine(message);
  return routine && routine->isResClass(entityClassLevel1_) ? routine : nullptr;
}

bool BaseModel::asksFromStart(const ::ApiRoutine& routine, const std::string& offsetParam) {
  const plat::Value& offset = routine.request()->dictParam()[offsetParam];
  return offset.isNull() || offset.integerValue() <= 0;
}

// The empty text means there is no server error to show; the flag is the one followFirstPage sets
// when there is no network.
void BaseModel::firstPageNotAsked(std::function<void()> ask) {
  firstPageLoad_.fail("", true, std::move(ask));
}

void BaseModel::followFirstPage(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !answersFirstPage(*routine)) return;
  if (message.sending()) {
    firstPageLoad_.asking();
  } else if (message.succeed()) {
    firstPageLoad_.succeeded();
  } else if (message.failed()) {
    // A request its model refused (a text past its bound) was never asked: asking it again
    // could only be refused again, and what stood stays.
    if (routine->errorMsgCode() == ::ApiRoutine::kCodeRefused) return;
    // The same request again, to the same model; nothing once the model has gone or asked anew.
    const std::weak_ptr<appfw::Model> model = shared_from_this();
    const auto again = std::static_pointer_cast<::ApiRoutine>(routine->shared_from_this());
    // The retry holds the model weakly, so waiting for the network doesn't keep a closed list
    // alive, but holds the routine itself to resend its address and response class. A routine
    // already queued is not sent twice.
    firstPageLoad_.fail(routine->errorMessage(),
                        appfw::NetworkStatus::currentStatus() == appfw::NetworkStatus::kNone, [model, again] {
                          if (model.expired() || again->isQueued()) return;
                          again->send_url(again->requestUrl(), again->resClassName());
                        });
  }
}

void BaseModel::receiveMessage(appfw::Message& message) {
  // Read before the handlers run, while failureMarked is read after them: a handler may mark the
  // answer as failed, and then no progress is announced.
  const bool reportsSuccess = message.succeed();
  // An observer may release the last outside reference to the model while it is being told; this
  // one keeps it alive to the end.
  const auto keep = shared_from_this();
  followFirstPage(message);
  appfw::Model::receiveMessage(message);
  if (reportsStudy() && reportsSuccess && !message.failureMarked())
    plat::NotificationCenter::defaultCenter()->post(kStudyProgressChanged);
}
