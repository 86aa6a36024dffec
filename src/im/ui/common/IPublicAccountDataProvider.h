#pragma once
// The provider the public-account screens go through for everything about official accounts,
// and the clients it tells about changes: the user's own follow and collect operations and the
// server's notices. A client overrides the callbacks it wants and says so in `answers`, so the
// centre calls only clients that implement a callback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/base/Error.h"

class IPublicAccountDataProviderClient {
 public:
  enum Callback : unsigned {
    kSubscribed = 1 << 0,
    kUnsubscribed = 1 << 1,
    kCollected = 1 << 2,
    kUncollected = 1 << 3,
    kInfoChange = 1 << 4,
    kCancel = 1 << 5,
    kMuteSettingUpdate = 1 << 6,
  };
  virtual ~IPublicAccountDataProviderClient() = default;

  // The callbacks this client implements (bits of Callback).
  virtual unsigned answers() const = 0;

  // The error is empty on success.
  virtual void onPublicAccountSubscribed(const IPublicAccountInfoPtr& /*info*/,
                                         const plat::Error& /*error*/) {}
  virtual void onPublicAccountUnsubscribed(std::optional<std::uint64_t> /*publicId*/,
                                           const plat::Error& /*error*/) {}
  virtual void onPublicAccountCollected(const IPublicAccountInfoPtr& /*info*/, const plat::Error& /*error*/) {
  }
  virtual void onPublicAccountUncollected(std::optional<std::uint64_t> /*publicId*/,
                                          const plat::Error& /*error*/) {}
  virtual void onPublicAccountInfoChange(const IPublicAccountInfoPtr& /*info*/) {}
  virtual void onPublicAccountCancel(const IPublicAccountInfoPtr& /*info*/) {}
  virtual void onPublicAccountConversationMuteSettingUpdate(const std::string& /*conversationId*/,
                                                            bool /*noDisburb*/) {}
};

class IPublicAccountDataProvider {
 public:
  using Failure = std::function<void(const plat::Error& error)>;
  using ListSuccess = std::function<void(const std::vector<IPublicAccountInfoPtr>& infos)>;
  // Nothing for the infos when nothing was asked (a blank search).
  using PageSuccess =
      std::function<void(const std::optional<std::vector<IPublicAccountInfoPtr>>& infos, bool hasMore)>;
  using InfoSuccess = std::function<void(const IPublicAccountInfoPtr& info)>;
  using IdSuccess = std::function<void(std::optional<std::uint64_t> publicId)>;

  virtual ~IPublicAccountDataProvider() = default;

  virtual void addClient(const std::shared_ptr<IPublicAccountDataProviderClient>& client) = 0;
  virtual void removeClient(const IPublicAccountDataProviderClient* client) = 0;
  virtual void getPublicAccountList(ListSuccess success, Failure failure) = 0;
  virtual void searchPublicAccountWithName(const std::string& name, std::uint32_t start, std::uint32_t size,
                                           PageSuccess success, Failure failure) = 0;
  virtual void subscribePublicAccount(const IPublicAccountInfoPtr& info, InfoSuccess success,
                                      Failure failure) = 0;
  virtual void unsubscribePublicAccount(const IPublicAccountInfoPtr& info, IdSuccess success,
                                        Failure failure) = 0;
  virtual bool isSubscribedPublicAccount(const IPublicAccountInfoPtr& info) = 0;
  virtual void getRecommendedPubliclAccounts(std::uint32_t start, std::uint32_t size, PageSuccess success,
                                             Failure failure) = 0;
  virtual void collectPublicAccount(const IPublicAccountInfoPtr& info, InfoSuccess success,
                                    Failure failure) = 0;
  virtual void unCollectPublicAccount(const IPublicAccountInfoPtr& info, IdSuccess success,
                                      Failure failure) = 0;
  virtual IPublicAccountInfoPtr getSubscribedPublicAccountForPublicId(
      std::optional<std::uint64_t> publicId) = 0;
};
