#pragma once
// The one place that builds the public-account screens and puts them on a navigation stack: the
// discovery page, an account's detail page and the chat of an account's conversation. Callers
// pass the navigation controller of their page; the coordinator keeps none. Main thread only.
//
// "Limited to one" opens the chat of a conversation by popping back to a chat page of that same
// conversation when the stack holds one, else pushes a new one. Closing a detail page after an
// unsubscription removes the detail page and, when the page right below it is the chat of the
// account's conversation, that chat too.

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "im/sdk/contacts/model/IMSOfficialAccount.h"
#include "im/ui/common/IPublicAccountInfo.h"
#include "platform/ui/NavigationController.h"

class PublicAccountCoordinatingController {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());
  static constexpr const char* kAddPageClass = "PublicAccountAddViewController";
  static constexpr const char* kChatPageClass = "MessageViewController";
  static constexpr const char* kNoChatPageLog = "openPublicAccountConversation:viewController is nil";
  static constexpr const char* kCloseNothingLog =
      "closePublicAccountDetailViewControllerForUnSubscribeWithNavc do nothing";

  enum class PageKind { Chat, Detail };

  static PublicAccountCoordinatingController& sharedInstance();

  void openPublicAccountAddViewControllerWithNavc(const std::shared_ptr<plat::NavigationController>& navc);
  void openPublicAccountDetailViewControllerWithPublicAccount(
      const IPublicAccountInfoPtr& info, const std::shared_ptr<plat::NavigationController>& navc);
  plat::ViewControllerPtr createPublicAccountDetailViewControllerWithOfficialAccount(
      const std::optional<IMSOfficialAccount>& account);
  void openPublicAccountConversationViewControllerWithOfficalAccount(
      const std::optional<IMSOfficialAccount>& account, bool isLimitedOne,
      const std::shared_ptr<plat::NavigationController>& navc);
  void openPublicAccountConversationViewControllerWithPulbicAccount(
      const IPublicAccountInfoPtr& info, bool isLimitedOne,
      const std::shared_ptr<plat::NavigationController>& navc);
  void openPublicAccountConversationViewControllerWithConversationId(
      const std::string& conversationId, bool isLimitedOne,
      const std::shared_ptr<plat::NavigationController>& navc);
  // Pops to the page below the first detail page, or below the chat right under it when that
  // chat shows the detail page's account.
  void closePublicAccountDetailViewControllerForUnSubscribeWithNavc(
      const std::shared_ptr<plat::NavigationController>& navc);
  // The index of the first page of the kind from the root, or kNotFound.
  std::size_t indexOfViewControllerClassInNavigationPushStack(
      PageKind kind, const std::shared_ptr<plat::NavigationController>& navc);

  static bool isChatPage(const plat::ViewControllerPtr& page);
  static bool isDetailPage(const plat::ViewControllerPtr& page);
  // The conversation a chat page shows ("" when unknown).
  static std::string conversationOfChatPage(const plat::ViewControllerPtr& page);

 private:
  PublicAccountCoordinatingController() = default;
  plat::ViewControllerPtr buildDetailPage(const IPublicAccountInfoPtr& info);
  void pushChatPage(const std::string& conversationId,
                    const std::shared_ptr<plat::NavigationController>& navc);
};
