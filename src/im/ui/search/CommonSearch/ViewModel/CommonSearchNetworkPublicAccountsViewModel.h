#pragma once
// The search source behind search option 0x10: all public accounts on the server, ten at a time.
// The first page comes with each keyword; the owner asks for further pages, which are appended
// only while their keyword and page number are still the current ones (a late answer still
// reaches its completion). A failed page reports its error, and has-more stays on so the owner
// can ask for the same page again. Subscription notices from the server re-publish the results
// with the account's subscribed record, so rows re-read their follow state.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class CommonSearchNetworkPublicAccountsViewModel : public CommonSearchSubViewModelOf<IMSOfficialAccount>,
                                                   public IMSObserver {
 public:
  static constexpr const char* kHasMoreDataKey = "hasMoreData";
  static constexpr std::uint32_t kPageSize = 10;

  using PageCompletion = std::function<void(const std::optional<Results>& results,
                                            const std::optional<plat::Error>& error, bool hasMore)>;
  using FollowSuccess = std::function<void(const std::optional<IMSOfficialAccount>& account)>;
  using FollowFailure = std::function<void(const plat::Error& error)>;

  static std::shared_ptr<CommonSearchNetworkPublicAccountsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  using CommonSearchSubViewModelOf::CommonSearchSubViewModelOf;
  ~CommonSearchNetworkPublicAccountsViewModel() override;
  std::string className() const override { return "CommonSearchNetworkPublicAccountsViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }
  std::string groupTitle() const override;

  // Observable (main thread).
  bool hasMoreData() const { return hasMoreData_; }
  std::uint32_t currentRequestPage() const { return currentRequestPage_; }

  void initSearchDataList() override;
  // The first page (search queue).
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;
  // A further page (main thread); the completion runs on the main queue.
  void requestPage(std::uint32_t page, PageCompletion completion);

  std::optional<IMSOfficialAccount> getSubscribedOfficialAccountForPspId(std::uint64_t pspId) const;
  bool isSubscribedForPspId(std::uint64_t pspId) const {
    return getSubscribedOfficialAccountForPspId(pspId).has_value();
  }
  void followOfficialAccountWithOfficialAccount(const IMSOfficialAccount& account, FollowSuccess success,
                                                FollowFailure failure);

  void onMessageReceived(const Message& message) override;
  void handleOfficialAccountSubscribedStateChangedWithPspId(std::uint64_t pspId);

 private:
  void setHasMoreData(bool hasMore);
  // One page from the server; `hasMore` stays on when the request fails.
  static std::optional<Results> fetch(const std::string& keyword, std::uint32_t page, bool* hasMore,
                                      plat::Error* error);

  bool hasMoreData_ = false;
  std::atomic<std::uint32_t> currentRequestPage_{0};
  std::atomic<bool> observing_{false};
};
