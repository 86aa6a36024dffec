#pragma once
// The state of one account's detail page and what can be done with it: follow or unfollow
// (collect or uncollect, for an enterprise account), the no-disturb flag of its conversation,
// clearing its stored messages, and its follower count. Every property is observable and every
// assignment is heard, also one that leaves the value as it was. Main thread only, except that
// clearing works on a global queue and answers on the main one.
//
// The SDK hands accounts out as values, so an enterprise account's collected state (its
// visibility) is read from the SDK's subscribed copy when there is one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "im/ui/common/IPublicAccountDataProvider.h"
#include "platform/base/Value.h"
#include "platform/ui/KeyValueObserving.h"

class IMSConversation;

class PublicAccountDetailViewModel : public plat::KeyValueObject, public IPublicAccountDataProviderClient {
 public:
  static constexpr std::uint32_t UI_NOTIFY_PSP_HISTORY_CLEARED = 1605;
  static constexpr std::uint32_t UI_NOTIFY_TOP_CHANGED = 2653;
  static constexpr std::uint32_t UI_NOTIFY_MUTE_CHANGED = 2654;
  static constexpr const char* kNoFollowInfoCode = "IMP/PSP_ENT_NOT_FOLLOW_INFO";
  // The error a no-disturb change meets when the account has no conversation to change.
  static constexpr const char* kNoConversationCode = "IMSDK/NET_REQUEST_FAIL";

  // Registered with the provider; reads the followed state and the no-disturb flag and asks for
  // the follower information.
  static std::shared_ptr<PublicAccountDetailViewModel> initWithPublicAccountInfo(IPublicAccountInfoPtr info);
  // Registered with the provider only.
  static std::shared_ptr<PublicAccountDetailViewModel> create();
  PublicAccountDetailViewModel() = default;
  ~PublicAccountDetailViewModel() override;
  std::string className() const override { return "PublicAccountDetailViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const IPublicAccountInfoPtr& publicAccount() const { return publicAccount_; }
  void setPublicAccount(IPublicAccountInfoPtr info);
  bool isSubscribed() const { return isSubscribed_; }
  bool isNoDisturb() const { return isNoDisturb_; }
  bool isSettingNoDisturb() const { return isSettingNoDisturb_; }
  const std::optional<std::string>& errorMessage() const { return errorMessage_; }
  bool followNumberIsVisible() const { return followNumberIsVisible_; }
  const plat::Value& followNumber() const { return followNumber_; }

  bool isSubscribedForPublicAccount(const IPublicAccountInfoPtr& info) const;
  // Nothing while the account is not followed.
  std::shared_ptr<IMSConversation> getConversation() const;
  // The conversation of the account's id, followed or not; nothing when the SDK has none.
  std::shared_ptr<IMSConversation> accountConversation() const;
  void subscribePublicAccountWithSuccessBlock(IPublicAccountDataProvider::InfoSuccess success,
                                              IPublicAccountDataProvider::Failure failure);
  void unsubscribePublicAccountWithSuccessBlock(IPublicAccountDataProvider::IdSuccess success,
                                                IPublicAccountDataProvider::Failure failure);
  void clearMessageHistoryWithCompletion(std::function<void(bool success)> completion);
  void updateNoDisturb(bool noDisturb);
  void configSubscribedState();
  void configIsNoDisturb();
  void configFollowInfo();

  // Texts, by the account's kind.
  std::string subscribedButtonTitle() const;
  std::string unsubscribedButtonTitle() const;
  std::string subscribingText() const;
  std::string unsubscribingText() const;
  // A format with the account's name as its argument.
  std::string unsubscribingAlertText() const;

  unsigned answers() const override {
    return kSubscribed | kUnsubscribed | kCollected | kUncollected | kInfoChange | kMuteSettingUpdate;
  }
  void onPublicAccountSubscribed(const IPublicAccountInfoPtr& info, const plat::Error& error) override;
  void onPublicAccountUnsubscribed(std::optional<std::uint64_t> publicId, const plat::Error& error) override;
  void onPublicAccountCollected(const IPublicAccountInfoPtr& info, const plat::Error& error) override;
  void onPublicAccountUncollected(std::optional<std::uint64_t> publicId, const plat::Error& error) override;
  void onPublicAccountInfoChange(const IPublicAccountInfoPtr& info) override;
  void onPublicAccountConversationMuteSettingUpdate(const std::string& conversationId,
                                                    bool noDisburb) override;

 private:
  bool isEnterprise() const { return publicAccount_ && publicAccount_->isEnterpriseisAccount(); }
  void setIsSubscribed(bool on);
  void setIsNoDisturb(bool on);
  void setIsSettingNoDisturb(bool on);
  void setErrorMessage(std::optional<std::string> text);
  void setFollowNumberIsVisible(bool on);
  void setFollowNumber(plat::Value number);
  void accountReported(const IPublicAccountInfoPtr& info, const plat::Error& error);
  void idReported(std::optional<std::uint64_t> publicId, const plat::Error& error);
  std::weak_ptr<PublicAccountDetailViewModel> weakSelf();

  IPublicAccountInfoPtr publicAccount_;
  bool isSubscribed_ = false;
  bool isNoDisturb_ = false;
  bool isSettingNoDisturb_ = false;
  std::optional<std::string> errorMessage_;
  bool followNumberIsVisible_ = false;
  plat::Value followNumber_;
};
