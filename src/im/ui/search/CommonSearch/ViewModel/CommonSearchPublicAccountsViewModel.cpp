/*
 * Searches the user's subscribed public accounts in a local snapshot and keeps both snapshot and
 * shown rows in step with subscription notices. Loading fills the snapshot and then registers the
 * object as an IM observer. A notice first queues a snapshot refresh on the search queue for later
 * searches, then edits the shown rows on the main thread without waiting for that refresh.
 * Filtering and inserting share one match test and one sort order, so an account added by a notice
 * lands where a search would put it.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"

#include <algorithm>

#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchMatch.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"

// Keeps "no notice" apart from "notice without a usable id": the latter gives 0, so the caller
// still refreshes the snapshot.
std::optional<std::uint64_t> commonSearchSubscriptionNotice(const IMSObserver::Message& message) {
  if (!message || message->messageType != IMSMessageTypeSystem) return std::nullopt;
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(message.get());
  if (!notice) return std::nullopt;
  const std::int64_t type = notice->notifyType();
  if (type != CommonSearchPublicAccountsViewModel::kNoticeSubscribed &&
      type != CommonSearchPublicAccountsViewModel::kNoticeUnsubscribed)
    return std::nullopt;
  // Any peer can make a system message; only the servers' notices say what was subscribed.
  if (!notice->sender || !notice->sender->isServerSender()) return std::nullopt;
  const plat::Value id = zxu_safeNumberObjectForKey(notice->sysInfoDictionary(), "psp_id");
  return id.isNumber() ? id.unsignedLongLongValue() : 0;
}

std::shared_ptr<CommonSearchPublicAccountsViewModel>
CommonSearchPublicAccountsViewModel::initWithDataRequestQueue(plat::DispatchQueuePtr dataRequestQueue,
                                                              plat::DispatchQueuePtr searchQueue) {
  return std::make_shared<CommonSearchPublicAccountsViewModel>(std::move(dataRequestQueue),
                                                               std::move(searchQueue));
}

CommonSearchPublicAccountsViewModel::~CommonSearchPublicAccountsViewModel() {
  // The raw pointer is passed because a shared pointer to this object can no longer be made during
  // destruction. If no load ever ran, observing_ is still false and there is nothing to remove.
  if (observing_) CommonSearchSDK::shared()->removeObserver(this);
}

std::string CommonSearchPublicAccountsViewModel::groupTitle() const {
  return IMBundleManager::localizedText("PublicAccountListViewController_the_public");
}

void CommonSearchPublicAccountsViewModel::initSearchDataList() {
  if (!startDataRequest()) return;
  // refreshOfficialAccounts keeps the old list when the read fails; emptying it here means a
  // failed reload leaves no accounts instead of outdated ones.
  officialAccounts_.set({});
  loadData("CommonSearchPublicAccountsViewModel", [](CommonSearchSubViewModel& source) {
    auto& self = static_cast<CommonSearchPublicAccountsViewModel&>(source);
    self.refreshOfficialAccounts();
    // exchange returns the former value, so the first load registers the observer and later loads
    // do not add it twice.
    if (!self.observing_.exchange(true))
      CommonSearchSDK::shared()->addObserver(
          std::static_pointer_cast<CommonSearchPublicAccountsViewModel>(self.shared_from_this()));
  });
}

void CommonSearchPublicAccountsViewModel::refreshOfficialAccounts() {
  if (auto list = CommonSearchSDK::shared()->getSubscribeList(nullptr))
    officialAccounts_.set(std::move(*list));
}

bool CommonSearchPublicAccountsViewModel::matchOfficialAccount(const IMSOfficialAccount& account,
                                                               const std::string& searchString) {
  if (searchString.empty()) return false;
  return commonSearchContains(account.name, searchString) ||
         commonSearchContains(account.spell, searchString) ||
         commonSearchContains(account.spellIndex, searchString);
}

void CommonSearchPublicAccountsViewModel::sortAccounts(Results& accounts) {
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const IMSOfficialAccount& a, const IMSOfficialAccount& b) {
                     // Length comes first: "Bob" (3) stands before "Anna" (4), while "Ann" and
                     // "Bob" tie and are ordered by their bytes. A character outside the basic
                     // plane counts as two units.
                     const std::size_t la = plat::text::utf16Length(a.name);
                     const std::size_t lb = plat::text::utf16Length(b.name);
                     if (la != lb) return la < lb;
                     return a.name < b.name;
                   });
}

std::optional<CommonSearchPublicAccountsViewModel::Results>
CommonSearchPublicAccountsViewModel::getSearchResultsForKeyword(const std::string& keyword) {
  Results found;
  for (const auto& account : officialAccounts_.get())
    if (matchOfficialAccount(account, keyword)) found.push_back(account);
  sortAccounts(found);
  return found;
}

void CommonSearchPublicAccountsViewModel::onMessageReceived(const Message& message) {
  const auto pspId = commonSearchSubscriptionNotice(message);
  if (!pspId) return;
  // The cast holds because commonSearchSubscriptionNotice has already checked the type with
  // dynamic_cast.
  const bool subscribed = static_cast<const IMSSystemMessage&>(*message).notifyType() == kNoticeSubscribed;
  // Takes the object as a parameter, so the queued call below can go through the weak pointer and
  // does nothing once the object is gone.
  const auto handle = [subscribed, id = *pspId](CommonSearchPublicAccountsViewModel& self) {
    if (subscribed)
      self.handleSubscribeOfficialAccountWithPspId(id);
    else
      self.handleUnSubscribeOfficialAccountWithPspId(id);
  };
  if (plat::isMainThread()) {
    handle(*this);
    return;
  }
  const auto weak = weakSelf<CommonSearchPublicAccountsViewModel>();
  plat::DispatchQueue::main()->async([weak, handle] {
    if (const auto self = weak.lock()) handle(*self);
  });
}

void CommonSearchPublicAccountsViewModel::handleUnSubscribeOfficialAccountWithPspId(std::uint64_t pspId) {
  const auto weak = weakSelf<CommonSearchPublicAccountsViewModel>();
  searchQueue()->async([weak] {
    if (const auto self = weak.lock()) self->refreshOfficialAccounts();
  });
  const auto& shown = searchResults();
  if (!shown) return;
  const auto found = std::find_if(shown->begin(), shown->end(),
                                  [&](const IMSOfficialAccount& a) { return a.pspId == pspId; });
  if (found == shown->end()) return;
  Results rest = *shown;
  // The iterator points into the shown list, so its offset is applied to the copy.
  rest.erase(rest.begin() + (found - shown->begin()));
  setSearchResults(std::move(rest));
}

void CommonSearchPublicAccountsViewModel::handleSubscribeOfficialAccountWithPspId(std::uint64_t pspId) {
  const auto weak = weakSelf<CommonSearchPublicAccountsViewModel>();
  searchQueue()->async([weak] {
    if (const auto self = weak.lock()) self->refreshOfficialAccounts();
  });
  // A running search will replace the rows with its own answer, so nothing is inserted here; the
  // refresh above is queued all the same.
  if (isLoading()) return;
  // Asks the SDK for this one account, since the queued refresh may not have run yet.
  const auto account = CommonSearchSDK::shared()->getSubscribedOfficialAccount(pspId, nullptr);
  if (!account || !matchOfficialAccount(*account, currentSearchString())) return;
  Results all = searchResults().value_or(Results{});
  // A repeated notice must not show the account twice.
  if (std::any_of(all.begin(), all.end(), [&](const IMSOfficialAccount& a) { return a.pspId == pspId; }))
    return;
  all.push_back(*account);
  sortAccounts(all);
  setSearchResults(std::move(all));
}
