/*
 * Searches public accounts through the SDK page by page, and publishes the gathered results along
 * with a flag telling whether more can be asked for. A new keyword fetches page 0 and returns it
 * to the base class; requestPage() fetches a page on the search queue and appends it on the main
 * queue, provided neither keyword nor page has changed meanwhile. No account list is held for
 * local matching, so loading merely registers for messages. A subscription notice causes the
 * affected shown account to be looked up again and the list to be published anew.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchNetworkPublicAccountsViewModel.h"

#include <algorithm>

#include "im/ui/search/CommonSearch/ViewModel/CommonSearchPublicAccountsViewModel.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMBundleManager.h"

std::shared_ptr<CommonSearchNetworkPublicAccountsViewModel>
CommonSearchNetworkPublicAccountsViewModel::initWithDataRequestQueue(plat::DispatchQueuePtr dataRequestQueue,
                                                                     plat::DispatchQueuePtr searchQueue) {
  return std::make_shared<CommonSearchNetworkPublicAccountsViewModel>(std::move(dataRequestQueue),
                                                                      std::move(searchQueue));
}

CommonSearchNetworkPublicAccountsViewModel::~CommonSearchNetworkPublicAccountsViewModel() {
  if (observing_) CommonSearchSDK::shared()->removeObserver(this);
}

const plat::KeyTable& CommonSearchNetworkPublicAccountsViewModel::classKeys() {
  // Chained to the base table, so the base's keys stay reachable. The flag can be read by key but
  // has no write function.
  static const plat::KeyTable table =
      plat::KeyTable(&CommonSearchSubViewModel::classKeys())
          .add<CommonSearchNetworkPublicAccountsViewModel>(
              kHasMoreDataKey, [](const CommonSearchNetworkPublicAccountsViewModel& m) {
                return plat::Value(m.hasMoreData());
              });
  return table;
}

std::string CommonSearchNetworkPublicAccountsViewModel::groupTitle() const {
  return IMBundleManager::localizedText("CommonSearch_More_PublicAccounts_Title");
}

void CommonSearchNetworkPublicAccountsViewModel::setHasMoreData(bool hasMore) {
  changeValueForKey(kHasMoreDataKey, [&] { hasMoreData_ = hasMore; });
}

void CommonSearchNetworkPublicAccountsViewModel::initSearchDataList() {
  if (!startDataRequest()) return;
  loadData("CommonSearchNetworkPublicAccountsViewModel", [](CommonSearchSubViewModel& source) {
    auto& self = static_cast<CommonSearchNetworkPublicAccountsViewModel&>(source);
    // The flag keeps repeated loads from registering twice and tells the destructor whether there
    // is something to remove.
    if (!self.observing_.exchange(true))
      CommonSearchSDK::shared()->addObserver(
          std::static_pointer_cast<CommonSearchNetworkPublicAccountsViewModel>(self.shared_from_this()));
  });
}

// hasMore must point to a bool, since it is written without a check; error may be null. Pages
// count from 0.
std::optional<CommonSearchNetworkPublicAccountsViewModel::Results>
CommonSearchNetworkPublicAccountsViewModel::fetch(const std::string& keyword, std::uint32_t page,
                                                  bool* hasMore, plat::Error* error) {
  *hasMore = true;
  plat::Error failure;
  // The SDK takes a start position and a count, not a page number: with a page size of 20, page 2
  // would start at 40.
  auto results = CommonSearchSDK::shared()->searchPublicAccounts(keyword, page * kPageSize, kPageSize,
                                                                 hasMore, &failure);
  // After a failure the flag is true whatever the call wrote to it, so the page can be asked for
  // again.
  if (!results) {
    *hasMore = true;
    if (error) *error = failure;
  }
  return results;
}

std::optional<CommonSearchNetworkPublicAccountsViewModel::Results>
CommonSearchNetworkPublicAccountsViewModel::getSearchResultsForKeyword(const std::string& keyword) {
  // Back to page 0 before fetching: an older request for page 2 that completes after this fails
  // its page check and appends nothing to the new results.
  currentRequestPage_ = 0;
  bool hasMore = true;
  // The error is not collected here; the base sees a failure as nullopt.
  auto results = fetch(keyword, 0, &hasMore, nullptr);
  // Queued before the base hands the results over, so observers hear the flag first.
  const auto weak = weakSelf<CommonSearchNetworkPublicAccountsViewModel>();
  plat::DispatchQueue::main()->async([weak, hasMore] {
    if (const auto self = weak.lock()) self->setHasMoreData(hasMore);
  });
  return results;
}

void CommonSearchNetworkPublicAccountsViewModel::requestPage(std::uint32_t page, PageCompletion completion) {
  const std::string keyword = currentSearchString();
  // With no keyword there is nothing to page through. The completion runs at once on the calling
  // thread, with neither results nor error.
  if (keyword.empty()) {
    setHasMoreData(false);
    if (completion) completion(std::nullopt, std::nullopt, false);
    return;
  }
  const auto weak = weakSelf<CommonSearchNetworkPublicAccountsViewModel>();
  searchQueue()->async([weak, keyword, page, completion = std::move(completion)] {
    const auto self = weak.lock();
    // If the source is gone before the request's turn comes, the completion is not called.
    if (!self) return;
    // Recorded when the request runs, not when it is made, so the check on the main queue can tell
    // whether a later one has taken over.
    self->currentRequestPage_ = page;
    bool hasMore = true;
    plat::Error failure;
    std::optional<Results> results;
    std::optional<plat::Error> error;
    // An exception from the fetch is turned into an Error with code -1 and then follows the same
    // path as a failed call, so the completion still gets an answer.
    try {
      results = fetch(keyword, page, &hasMore, &failure);
    } catch (const std::exception& e) {
      failure = plat::Error::withDescription("CommonSearch", -1, e.what());
    }
    // Covers both kinds of failure. hasMore is set again because an exception skips the reset
    // inside fetch().
    if (!results) {
      error = failure;
      hasMore = true;
    }
    plat::DispatchQueue::main()->async([weak, keyword, page, completion, results, error, hasMore] {
      // The completion comes before the checks below, so the caller hears about outdated pages
      // too, and even after the source is gone. At this point searchResults() does not yet include
      // the new page.
      if (completion) completion(results, error, hasMore);
      const auto self = weak.lock();
      // Page 2 for "ab" is dropped here if the keyword is now "abc" or if page 3 has begun on the
      // search queue.
      if (!self || self->currentRequestPage_ != page || self->currentSearchString() != keyword) return;
      self->setHasMoreData(hasMore);
      // A failed or empty page changes the flag alone; the shown list is not published again.
      if (!results || results->empty()) return;
      // The whole list is published, not just the addition: 20 shown accounts and 5 new ones give
      // 25, with the new ones last.
      Results all = self->searchResults().value_or(Results{});
      all.insert(all.end(), results->begin(), results->end());
      self->setSearchResults(std::move(all));
    });
  });
}

std::optional<IMSOfficialAccount>
CommonSearchNetworkPublicAccountsViewModel::getSubscribedOfficialAccountForPspId(std::uint64_t pspId) const {
  return CommonSearchSDK::shared()->getSubscribedOfficialAccount(pspId, nullptr);
}

void CommonSearchNetworkPublicAccountsViewModel::followOfficialAccountWithOfficialAccount(
    const IMSOfficialAccount& account, FollowSuccess success, FollowFailure failure) {
  CommonSearchSDK::shared()->subscribeOfficialAccount(account.pspId, std::move(success), std::move(failure));
}

void CommonSearchNetworkPublicAccountsViewModel::onMessageReceived(const Message& message) {
  const auto pspId = commonSearchSubscriptionNotice(message);
  if (!pspId) return;
  // The shown results are handled on the main thread, so a notice from another thread is queued
  // there with its id copied.
  if (plat::isMainThread()) {
    handleOfficialAccountSubscribedStateChangedWithPspId(*pspId);
    return;
  }
  const auto weak = weakSelf<CommonSearchNetworkPublicAccountsViewModel>();
  plat::DispatchQueue::main()->async([weak, id = *pspId] {
    if (const auto self = weak.lock()) self->handleOfficialAccountSubscribedStateChangedWithPspId(id);
  });
}

void CommonSearchNetworkPublicAccountsViewModel::handleOfficialAccountSubscribedStateChangedWithPspId(
    std::uint64_t pspId) {
  const auto& shown = searchResults();
  if (!shown) return;
  Results all = *shown;
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const IMSOfficialAccount& a) { return a.pspId == pspId; });
  // An account that is not among the shown ones needs no lookup and no publishing.
  if (found == all.end()) return;
  // When the lookup gives nothing the shown entry is kept as it is, so the account does not vanish
  // from the results.
  if (auto subscribed = getSubscribedOfficialAccountForPspId(pspId)) *found = std::move(*subscribed);
  // Published even when nothing was replaced, so the rows re-read the subscription state.
  setSearchResults(std::move(all));
}
