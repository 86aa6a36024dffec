/*
 * Keeps the user's official accounts in memory, mirrors them in a database table and brings both
 * in line with the service. The list starts from the stored copy, and a background load then
 * replaces it, trying again after a failed request or an unusable answer. Single changes alter the
 * memory copy first and the table second, both under mutex_; the full load writes the table first
 * and touches memory only if that worked. Lookups hand out copies, so callers never hold a
 * reference into the guarded list. Methods that may fetch an account block on the network and
 * belong on a background queue.
 */
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"

#include <algorithm>
#include <charconv>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSOfficialAccountsDao.h"
#include "im/sdk/contacts/IMSSyncStep.h"
#include "im/sdk/db/addressbook/IMSOfficialAccountsDB.h"
#include "platform/notify/NotificationCenter.h"

namespace {

// Every element of "items" as an account; nothing when "items" is no list or one element does
// not map, so a broken answer cannot pass for an empty list.
std::optional<std::vector<IMSOfficialAccount>> accountsOfItems(const plat::Value& answer) {
  const plat::Value& items = answer["items"];
  if (!items.isArray()) return std::nullopt;
  std::vector<IMSOfficialAccount> accounts;
  for (const auto& item : items.arrayItems()) {
    auto account = IMSOfficialAccount::fromJSON(item);
    if (!account) return std::nullopt;
    accounts.push_back(std::move(*account));
  }
  return accounts;
}

// A copy of the first account in `accounts` whose `field` holds `value`.
template <class Field>
std::optional<IMSOfficialAccount> firstWith(const std::vector<IMSOfficialAccount>& accounts,
                                            Field IMSOfficialAccount::*field, const Field& value) {
  // The member pointer serves as the projection, so one search covers id, conversation id and uri.
  // With duplicates the first in list order wins. Returning a copy lets callers use the result
  // after they have released the lock.
  const auto it = std::ranges::find(accounts, value, field);
  if (it == accounts.end()) return std::nullopt;
  return *it;
}

}  // namespace

std::shared_ptr<IMSMyOfficialAccounts> IMSMyOfficialAccounts::OfficialAccountsWithSources(Sources sources) {
  auto facade = std::make_shared<IMSMyOfficialAccounts>(std::move(sources));
  // This has to follow make_shared and cannot move into the constructor: weak_from_this() is empty
  // until a shared_ptr owns the object, so the scheduled load would have no facade to run on.
  facade->getSubscribeListAll();
  return facade;
}

// currentUri_ reads the member sources_, because the parameter has already been moved from.
// Members are initialised in the order of their declaration, so sources_ must stay declared before
// currentUri_.
IMSMyOfficialAccounts::IMSMyOfficialAccounts(Sources sources)
    : sources_(std::move(sources)),
      currentUri_(std::to_string(sources_.uid)),
      loadQueue_(plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)) {
  // Makes the list usable at once, before any answer from the service. Without a database it
  // starts empty.
  if (sources_.officialAccountsDB) myOfficialAccounts_ = sources_.officialAccountsDB->getOfficialAccounts();
}

// Queues a load and returns immediately. The facade is passed weakly, so waiting work does not
// keep it alive. The flag is false for a load asked for here and true when loadSubscribeList
// queues itself again after a failure.
void IMSMyOfficialAccounts::getSubscribeListAll() {
  scheduleSyncStep<IMSMyOfficialAccounts>(
      *loadQueue_, weak_from_this(), [](const auto& self) { self->loadSubscribeList(); }, false,
      syncBackoff_);
}

void IMSMyOfficialAccounts::loadSubscribeList() {
  IMSOfficialAccountsDao dao("/users/" + IMSOfficialAccountsDao::segment(currentUri_) + "/follows");
  plat::Error error;
  const plat::Value answer = dao.get(plat::Value::dictionary(),
                                     ims_answer::page<IMSOfficialAccount>("IMSOfficialAccount page"), &error);
  std::optional<std::vector<IMSOfficialAccount>> accounts;
  // Two different failures end in an empty `accounts`: the request failed, or it succeeded with an
  // answer that is no list of accounts. Both keep the present list and schedule another try; only
  // the log text differs. A valid but empty list is no failure and does clear the accounts.
  if (!error) accounts = accountsOfItems(answer);
  if (!accounts) {
    if (error) {
      ZXU_LOG_ERROR("{}", error.localizedDescription());
    } else {
      ZXU_LOG_ERROR("official-account list answer without a list of accounts; the stored list stays");
    }
    scheduleSyncStep<IMSMyOfficialAccounts>(
        *loadQueue_, weak_from_this(), [](const auto& self) { self->loadSubscribeList(); }, true,
        syncBackoff_);
    return;
  }
  // A usable answer ends the series of retries, so a later failure starts its waiting from the
  // beginning.
  syncBackoff_.reset();
  {
    // Held across the table write and the assignment, so no single change can slip in between and
    // leave the table and memory different.
    std::lock_guard lock(mutex_);
    // The table is replaced whole or not at all; memory and the notice follow only a replace
    // that was written, and one that was not is loaded again at the next start.
    if (const auto& db = sources_.officialAccountsDB; db && !db->replaceOfficialAccounts(*accounts)) {
      ZXU_LOG_ERROR("official accounts not written; the stored list is kept");
      return;
    }
    myOfficialAccounts_ = *accounts;
  }
  // Sent after the lock is released, so a receiver that reads the list from another thread is not
  // kept waiting. A failed table write returns above and sends no notice.
  if (sources_.postNotice) sources_.postNotice(kNoticeListLoaded);
}

std::vector<IMSOfficialAccount> IMSMyOfficialAccounts::myOfficialAccounts() const {
  std::lock_guard lock(mutex_);
  return myOfficialAccounts_;
}

// Callers must hold mutex_ for the call and for as long as they use the pointer. It points into
// the vector, so adding, erasing or replacing accounts can make it invalid.
IMSOfficialAccount* IMSMyOfficialAccounts::held(std::uint64_t pspId) {
  const auto it = std::find_if(myOfficialAccounts_.begin(), myOfficialAccounts_.end(),
                               [&](const auto& a) { return a.pspId == pspId; });
  return it == myOfficialAccounts_.end() ? nullptr : &*it;
}

std::optional<IMSOfficialAccount> IMSMyOfficialAccounts::getOfficialAccountById(std::uint64_t pspId) const {
  std::lock_guard lock(mutex_);
  return firstWith(myOfficialAccounts_, &IMSOfficialAccount::pspId, pspId);
}

std::optional<IMSOfficialAccount> IMSMyOfficialAccounts::getOfficialAccountByConvid(
    const std::string& convId) const {
  std::lock_guard lock(mutex_);
  return firstWith(myOfficialAccounts_, &IMSOfficialAccount::converId, convId);
}

std::optional<IMSOfficialAccount> IMSMyOfficialAccounts::getOfficialAccountByUri(
    const std::string& uri) const {
  std::lock_guard lock(mutex_);
  return firstWith(myOfficialAccounts_, &IMSOfficialAccount::uri, uri);
}

std::optional<std::string> IMSMyOfficialAccounts::getAvatarUrl(const std::string& uri) {
  // The uri names one file of the avatar folder, never a path of its own.
  if (uri.empty() || uri.find('/') != std::string::npos || uri.find('\\') != std::string::npos ||
      uri.find('\0') != std::string::npos)
    return std::nullopt;
  // A uri of "123" gives the path "/<service>/agent_user_avatar/123.jpg", while "a/b" was turned
  // away above because its slash would name another folder.
  return CSDentry::getResourceURLWithSession(
      "", "/" + IMAgentServiceName() + "/agent_user_avatar/" + uri + ".jpg", 0);
}

std::optional<IMConversationDirectory::OfficialAccount> IMSMyOfficialAccounts::officialAccountByConvId(
    const std::string& convId) const {
  const auto account = getOfficialAccountByConvid(convId);
  if (!account) return std::nullopt;
  return IMConversationDirectory::OfficialAccount{account->name, account->uri};
}

// Makes sure the account behind a uri is known. A uri already in the list ends here without a
// request; otherwise the agent user found for it supplies the id to fetch. That fetch blocks the
// caller.
void IMSMyOfficialAccounts::checkOfficialAccount(const std::string& uri) {
  if (uri.empty() || getOfficialAccountByUri(uri)) return;
  const auto agent = sources_.agentUserByUri ? sources_.agentUserByUri(uri) : std::nullopt;
  if (!agent) return;
  std::uint64_t pspId = 0;
  const auto& text = agent->agentUser;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), pspId);
  // The whole text has to be a number. "42" gives 42; "42a" stops at the "a", so `end` falls
  // short; an empty text, "-1" or a number too large for 64 bits sets the error code.
  if (failed != std::errc() || end != text.data() + text.size()) {
    ZXU_LOG_ERROR("agent user of {} is no official-account id", uri);
    return;
  }
  updateOfficialAccountById(pspId);
}

void IMSMyOfficialAccounts::addOfficialAccount(const IMSOfficialAccount& account) {
  {
    std::lock_guard lock(mutex_);
    // The test and the insertion share one lock, so two threads adding the same account cannot
    // both insert it. A duplicate changes nothing and posts no notification.
    if (held(account.pspId)) return;
    myOfficialAccounts_.push_back(account);
    if (sources_.officialAccountsDB)
      ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->saveOfficialAccount(account),
                             "the table catches up when the list is loaded at the next start");
  }
  // Queued rather than posted directly, so observers do not run inside this call. The conversation
  // id is captured by value because `account` is a reference that may be gone when the block runs.
  plat::DispatchQueue::main()->async([conversationId = account.converId] {
    plat::NotificationCenter::defaultCenter()->post(kAccountAddedNotification, plat::Value(conversationId));
  });
}

void IMSMyOfficialAccounts::addOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  for (const auto& account : accounts)
    addOfficialAccount(account);
}

void IMSMyOfficialAccounts::addOfficialAccountById(std::uint64_t pspId) {
  // The lock is not held during the request that follows, so another thread may add the account in
  // the meantime. addOfficialAccount checks again and then ignores it.
  if (pspId == 0 || getOfficialAccountById(pspId)) return;
  if (const auto accounts = getOfficialAccountSync({pspId})) addOfficialAccounts(*accounts);
}

void IMSMyOfficialAccounts::removeOfficialAccountById(std::uint64_t pspId) {
  std::lock_guard lock(mutex_);
  // erase() needs an iterator, which is why the search is written out instead of using held(). An
  // id that is not in the list leaves the table untouched too.
  const auto it = std::find_if(myOfficialAccounts_.begin(), myOfficialAccounts_.end(),
                               [&](const auto& a) { return a.pspId == pspId; });
  if (it == myOfficialAccounts_.end()) return;
  myOfficialAccounts_.erase(it);
  if (sources_.officialAccountsDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->deleteOfficialAccount(pspId),
                           "the table catches up when the list is loaded at the next start");
}

// Replaces the entire record, including fields the caller did not fill in;
// updateOfficialAccountById copies the menu across first for that reason. An account not in the
// list is ignored, never added.
void IMSMyOfficialAccounts::updateOfficialAccount(const IMSOfficialAccount& account) {
  std::lock_guard lock(mutex_);
  IMSOfficialAccount* known = held(account.pspId);
  if (!known) return;
  *known = account;
  if (sources_.officialAccountsDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->updateOfficialAccount(account),
                           "the table catches up when the list is loaded at the next start");
}

void IMSMyOfficialAccounts::updateOfficialAccounts(const std::vector<IMSOfficialAccount>& accounts) {
  for (const auto& account : accounts)
    updateOfficialAccount(account);
}

void IMSMyOfficialAccounts::updateOfficialAccountById(std::uint64_t pspId) {
  // Fetched before taking the lock, so a slow answer does not block readers of the list. Whether
  // the account is held is therefore decided only afterwards, on the list as it is then.
  auto accounts = getOfficialAccountSync({pspId});
  if (!accounts || accounts->empty()) return;
  // updateOfficialAccount and addOfficialAccount lock mutex_ again while it is held here, so it
  // has to be a mutex that one thread may lock repeatedly.
  std::lock_guard lock(mutex_);
  if (const IMSOfficialAccount* known = held(pspId)) {
    // The service's record carries no menu: keep the one already fetched.
    accounts->front().menu = known->menu;
    updateOfficialAccount(accounts->front());
  } else {
    addOfficialAccounts(*accounts);
  }
}

void IMSMyOfficialAccounts::cancelOfficialAccount(std::uint64_t pspId) {
  std::lock_guard lock(mutex_);
  IMSOfficialAccount* known = held(pspId);
  if (!known) return;
  // The account stays in the list with a changed status, so lookups still find it.
  // removeOfficialAccountById is what takes it out.
  known->status = IMSOfficialAccount::kStatusCancelled;
  if (sources_.officialAccountsDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->cancelOfficiaAccount(pspId),
                           "the table catches up when the list is loaded at the next start");
}

// The inner block ends the lock before addOfficialAccountById runs, because that call may wait for
// the network.
void IMSMyOfficialAccounts::setVisible(std::uint64_t pspId, bool visible) {
  {
    std::lock_guard lock(mutex_);
    if (IMSOfficialAccount* known = held(pspId)) {
      known->isVisible = visible;
      if (sources_.officialAccountsDB)
        ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->updateOfficialAccount(*known),
                               "the table catches up when the list is loaded at the next start");
      return;
    }
  }
  addOfficialAccountById(pspId);
}

// A purely local change to the visible flag when the account is held. The overload with callbacks
// is the one that sends the collect to the service.
void IMSMyOfficialAccounts::collectOfficialAccount(std::uint64_t pspId) {
  setVisible(pspId, true);
}

void IMSMyOfficialAccounts::unCollectOfficialAccount(std::uint64_t pspId) {
  setVisible(pspId, false);
}

void IMSMyOfficialAccounts::updateOfficialAccountMenu(std::uint64_t pspId, const plat::Value& menu) {
  // A null menu is taken as no information and leaves the stored one in place; clearing is left to
  // the overload without a menu.
  if (menu.isNull()) return;
  std::lock_guard lock(mutex_);
  const std::string text = menu.toJSON();
  if (IMSOfficialAccount* known = held(pspId)) known->menu = text;
  // Runs even when the account is not in memory, unlike the other changes, which stop at an
  // unknown id. The menu is stored as JSON text in both places.
  if (sources_.officialAccountsDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->updateOfficialAccountMenu(text, pspId),
                           "the table catches up when the list is loaded at the next start");
}

void IMSMyOfficialAccounts::updateOfficialAccountMenu(std::uint64_t pspId) {
  std::lock_guard lock(mutex_);
  IMSOfficialAccount* known = held(pspId);
  // Without a menu there is nothing to clear, and the table write is saved.
  if (!known || known->menu.empty()) return;
  known->menu.clear();
  if (sources_.officialAccountsDB)
    ZXU_LOG_IF_NOT_WRITTEN(sources_.officialAccountsDB->updateOfficialAccountMenu("", pspId),
                           "the table catches up when the list is loaded at the next start");
}

void IMSMyOfficialAccounts::getSubscribeList(const ListSuccess& success, const Failure&) const {
  // The list exists from construction (the stored copy), so there is nothing to fail.
  if (success) success(myOfficialAccounts());
}

// Answers from the list in memory and never asks the service. One of the callbacks runs on the
// calling thread before this returns, after the lookup has released the lock, and works on a copy.
void IMSMyOfficialAccounts::getOfficialAccount(std::uint64_t pspId,
                                               const std::function<void(const IMSOfficialAccount&)>& success,
                                               const Failure& failure) const {
  if (const auto account = getOfficialAccountById(pspId)) {
    if (success) success(*account);
  } else if (failure) {
    failure(HTTPOperationHelper::errorWithCode(kErrorNoAccount));
  }
}

std::string IMSMyOfficialAccounts::getOfficialAccountTypeDescription(int type) {
  switch (type) {
    case 0:
      return "latest";
    case 1:
      return "interest";
    case 2:
      return "hot";
    case 3:
      return "propose";
    // A type outside 0 to 3, such as 4 or -1, gives an empty string, so callers have to expect
    // one.
    default:
      return "";
  }
}
