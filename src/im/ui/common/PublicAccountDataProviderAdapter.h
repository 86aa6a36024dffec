#pragma once
// The one public-account provider: the SDK's official-account facade of the signed-in user,
// looked up at every call, with its accounts wrapped as PublicAccountInfoAdapter. It keeps no
// account data of its own. Clients hear the user's follow and collect operations (subscribe and
// unsubscribe before the caller's block, collect and uncollect after it) and the server's
// official-account notices, which arrive as IM system messages.
//
// Without a signed-in user's facade an operation fails at once with the SDK's not-ready error
// ("IMSDK/PSP_INIT"), so no page waits for an answer that never comes. List, search, subscribe
// and unsubscribe answer on the main thread (at once when already there); recommended, collect
// and uncollect on the thread the SDK answers on (the main queue).

#include <memory>

#include "im/sdk/core/manager/IMSObserver.h"
#include "im/ui/common/IPublicAccountDataProvider.h"
#include "im/ui/common/PublicAccountNotifyCenter.h"

class PublicAccountDataProviderAdapter
    : public IPublicAccountDataProvider,
      public IMSObserver,
      public std::enable_shared_from_this<PublicAccountDataProviderAdapter> {
 public:
  static constexpr int kNotifySubscribe = 33;
  static constexpr int kNotifyUnsubscribe = 34;
  static constexpr int kNotifyChangeInfo = 35;
  static constexpr int kNotifyCancel = 37;
  static constexpr int kNotifyMuteChange = 41;
  static constexpr int kNotifyCollect = 43;
  static constexpr int kNotifyUncollect = 44;

  // Made on first use and registered as an IM observer; the process-wide reset drops it.
  static std::shared_ptr<PublicAccountDataProviderAdapter> sharedInstance();
  static void resetSharedForTesting();

  PublicAccountNotifyCenter& notifyCenter() { return notifyCenter_; }

  // Registers the provider for the official-account notices of every signed-in user's service,
  // also of one started later.
  void registerWithIM();

  void addClient(const std::shared_ptr<IPublicAccountDataProviderClient>& client) override;
  void removeClient(const IPublicAccountDataProviderClient* client) override;
  void getPublicAccountList(ListSuccess success, Failure failure) override;
  void searchPublicAccountWithName(const std::string& name, std::uint32_t start, std::uint32_t size,
                                   PageSuccess success, Failure failure) override;
  void subscribePublicAccount(const IPublicAccountInfoPtr& info, InfoSuccess success,
                              Failure failure) override;
  void unsubscribePublicAccount(const IPublicAccountInfoPtr& info, IdSuccess success,
                                Failure failure) override;
  bool isSubscribedPublicAccount(const IPublicAccountInfoPtr& info) override;
  void getRecommendedPubliclAccounts(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                     Failure failure) override;
  void collectPublicAccount(const IPublicAccountInfoPtr& info, InfoSuccess success, Failure failure) override;
  void unCollectPublicAccount(const IPublicAccountInfoPtr& info, IdSuccess success, Failure failure) override;
  IPublicAccountInfoPtr getSubscribedPublicAccountForPublicId(std::optional<std::uint64_t> publicId) override;

  // The official-account notices (system messages of types 33-44).
  void onMessageReceived(const Message& message) override;

 private:
  std::vector<IPublicAccountInfoPtr> merged(const std::vector<IPublicAccountInfoPtr>& infos);
  void notify(unsigned callback, const std::function<void(IPublicAccountDataProviderClient&)>& perform);

  PublicAccountNotifyCenter notifyCenter_;
};
