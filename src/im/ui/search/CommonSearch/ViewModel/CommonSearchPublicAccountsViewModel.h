#pragma once
// The search source behind search option 0x08: the public accounts the user has subscribed to,
// matched locally against a snapshot of the IM SDK's subscription list by name, pinyin or pinyin
// initials (lower-cased, anywhere in the text; an empty keyword matches nothing), shortest name
// first. Subscription notices from the server (33 subscribed, 34 unsubscribed) edit results on
// screen at once. The snapshot is replaced whole under a lock, so loads, refreshes and searches on
// the two queues never share a half-written list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

class CommonSearchPublicAccountsViewModel : public CommonSearchSubViewModelOf<IMSOfficialAccount>,
                                            public IMSObserver {
 public:
  // The notice types of the server's subscription notices.
  static constexpr std::int64_t kNoticeSubscribed = 33;
  static constexpr std::int64_t kNoticeUnsubscribed = 34;

  static std::shared_ptr<CommonSearchPublicAccountsViewModel> initWithDataRequestQueue(
      plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  using CommonSearchSubViewModelOf::CommonSearchSubViewModelOf;
  ~CommonSearchPublicAccountsViewModel() override;
  std::string className() const override { return "CommonSearchPublicAccountsViewModel"; }
  std::string groupTitle() const override;

  void initSearchDataList() override;
  std::optional<Results> getSearchResultsForKeyword(const std::string& keyword) override;

  static bool matchOfficialAccount(const IMSOfficialAccount& account, const std::string& searchString);
  // Name length (UTF-16 units), then name.
  static void sortAccounts(Results& accounts);
  // Takes a new snapshot of the subscription list (kept as it was when the list cannot be read).
  void refreshOfficialAccounts();
  std::vector<IMSOfficialAccount> officialAccounts() const { return officialAccounts_.get(); }

  // IM observer; the notices are handled on the main thread.
  void onMessageReceived(const Message& message) override;
  void handleUnSubscribeOfficialAccountWithPspId(std::uint64_t pspId);
  void handleSubscribeOfficialAccountWithPspId(std::uint64_t pspId);

 private:
  plat::Guarded<std::vector<IMSOfficialAccount>> officialAccounts_;
  std::atomic<bool> observing_{false};
};

// The account id of a server subscription notice (33 or 34) from a server sender; nothing for
// any other message.
std::optional<std::uint64_t> commonSearchSubscriptionNotice(const IMSObserver::Message& message);
