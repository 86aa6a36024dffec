/*
 * Turns an account, an account info or a conversation id into a page and pushes it on the
 * navigation controller the caller passes. The add and detail pages are made by class name through
 * the class factory, the chat page through the hook in IMScreens. The three ways to open a chat
 * narrow down to a conversation id, which either pops back to an open chat or goes on to
 * pushChatPage. Closing works on the page stack alone: it finds the detail page, works out how
 * much to remove and pops once.
 */
#include "im/ui/common/PublicAccountCoordinatingController.h"

#include "foundation/ZXULog.h"
#include "im/ui/common/PublicAccountDataProviderAdapter.h"
#include "im/ui/common/PublicAccountDetailPage.h"
#include "im/ui/common/PublicAccountInfoAdapter.h"
#include "im/ui/common/PublicAccountSDK.h"
#include "im/ui/component/IMChatOpener.h"
#include "im/ui/component/IMScreens.h"
#include "platform/base/ClassFactory.h"

namespace {

// The pages stand in until the real ones register under the same class names.
void registerPlaceholders() {
  // Each name is checked first, so a class registered earlier is kept and repeated calls add
  // nothing.
  auto& factory = plat::ClassFactory::shared();
  if (!factory.hasClass(PublicAccountDetailPage::kClassName))
    factory.registerClass(PublicAccountDetailPage::kClassName, [] {
      return std::static_pointer_cast<plat::Object>(
          std::make_shared<PublicAccountDetailPlaceholderViewController>());
    });
  if (!factory.hasClass(PublicAccountCoordinatingController::kAddPageClass))
    factory.registerClass(PublicAccountCoordinatingController::kAddPageClass, [] {
      return std::static_pointer_cast<plat::Object>(std::make_shared<IMPlaceholderViewController>(
          PublicAccountCoordinatingController::kAddPageClass, plat::Value::dictionary()));
    });
}

// Registers before it creates, so both names have a class behind them. The result is null when the
// object made is not a view controller.
plat::ViewControllerPtr makePage(const char* className) {
  registerPlaceholders();
  return std::dynamic_pointer_cast<plat::ViewController>(plat::ClassFactory::shared().create(className));
}

}  // namespace

PublicAccountCoordinatingController& PublicAccountCoordinatingController::sharedInstance() {
  static PublicAccountCoordinatingController coordinator;
  return coordinator;
}

// A chat page is known by its exact class name, a detail page by the interface it implements, so a
// chat class under another name would not be found by the stack searches.
bool PublicAccountCoordinatingController::isChatPage(const plat::ViewControllerPtr& page) {
  return page && page->className() == kChatPageClass;
}

bool PublicAccountCoordinatingController::isDetailPage(const plat::ViewControllerPtr& page) {
  return dynamic_cast<const PublicAccountDetailPage*>(page.get()) != nullptr;
}

std::string PublicAccountCoordinatingController::conversationOfChatPage(const plat::ViewControllerPtr& page) {
  // The hook may be unset. Then each chat page yields "" and none matches a real id, so a limited
  // opening pushes a new page.
  const auto& lookup = IMScreens::shared().conversationIdOfMessageViewController;
  return isChatPage(page) && lookup ? lookup(page) : std::string();
}

void PublicAccountCoordinatingController::openPublicAccountAddViewControllerWithNavc(
    const std::shared_ptr<plat::NavigationController>& navc) {
  const auto page = makePage(kAddPageClass);
  if (!page || !navc) return;
  page->setHidesBottomBarWhenPushed(true);
  navc->pushViewController(page, true);
}

plat::ViewControllerPtr PublicAccountCoordinatingController::buildDetailPage(
    const IPublicAccountInfoPtr& info) {
  // The subscribed copy from the provider is preferred over the info passed in. An account that is
  // not subscribed keeps the passed info, and a null info is handed to the page as null.
  IPublicAccountInfoPtr shown = info;
  if (info)
    if (auto subscribed =
            PublicAccountDataProviderAdapter::sharedInstance()->getSubscribedPublicAccountForPublicId(
                info->publicId()))
      shown = std::move(subscribed);
  const auto page = makePage(PublicAccountDetailPage::kClassName);
  // The page is needed through both types: the detail interface takes the account, the view
  // controller gets pushed. A class registered under this name must offer both, or no page is
  // returned.
  const auto detail = std::dynamic_pointer_cast<PublicAccountDetailPage>(page);
  if (!page || !detail) return nullptr;
  detail->setPublicAccountInfo(shown);
  page->setHidesBottomBarWhenPushed(true);
  return page;
}

void PublicAccountCoordinatingController::openPublicAccountDetailViewControllerWithPublicAccount(
    const IPublicAccountInfoPtr& info, const std::shared_ptr<plat::NavigationController>& navc) {
  const auto page = buildDetailPage(info);
  if (page && navc) navc->pushViewController(page, true);
}

plat::ViewControllerPtr
PublicAccountCoordinatingController::createPublicAccountDetailViewControllerWithOfficialAccount(
    const std::optional<IMSOfficialAccount>& account) {
  return buildDetailPage(PublicAccountInfoAdapter::initWithOfficialAccount(account));
}

void PublicAccountCoordinatingController::openPublicAccountConversationViewControllerWithOfficalAccount(
    const std::optional<IMSOfficialAccount>& account, bool isLimitedOne,
    const std::shared_ptr<plat::NavigationController>& navc) {
  openPublicAccountConversationViewControllerWithPulbicAccount(
      PublicAccountInfoAdapter::initWithOfficialAccount(account), isLimitedOne, navc);
}

void PublicAccountCoordinatingController::openPublicAccountConversationViewControllerWithPulbicAccount(
    const IPublicAccountInfoPtr& info, bool isLimitedOne,
    const std::shared_ptr<plat::NavigationController>& navc) {
  // A null info and one without a conversation id both end as "", which skips the search for an
  // open chat.
  const auto conversationId = info ? info->conversationId() : std::nullopt;
  openPublicAccountConversationViewControllerWithConversationId(conversationId.value_or(""), isLimitedOne,
                                                                navc);
}

void PublicAccountCoordinatingController::pushChatPage(
    const std::string& conversationId, const std::shared_ptr<plat::NavigationController>& navc) {
  const auto conversation = PublicAccountSDK::shared()->getConversation(conversationId);
  const auto push = [](const std::shared_ptr<plat::ViewController>& source,
                       const std::shared_ptr<IMSConversation>& ready) {
    // No page comes out when the conversation is null or the hook is unset; both cases end in the
    // same log line.
    const auto& make = IMScreens::shared().messageViewController;
    const plat::ViewControllerPtr page = ready && make ? make(ready, plat::Value()) : nullptr;
    if (!page) {
      ZXU_LOG_ERROR("{}", kNoChatPageLog);
      return;
    }
    page->setHidesBottomBarWhenPushed(true);
    if (const auto navigation = std::dynamic_pointer_cast<plat::NavigationController>(source))
      navigation->pushViewController(page, true);
  };
  // Without a navigation controller the step still runs, so a missing page is logged, but nothing
  // is pushed.
  if (!navc) return push(nullptr, conversation);
  IMChatOpener::whenReady(navc, conversation, push);
}

void PublicAccountCoordinatingController::openPublicAccountConversationViewControllerWithConversationId(
    const std::string& conversationId, bool isLimitedOne,
    const std::shared_ptr<plat::NavigationController>& navc) {
  // The empty id is kept out because conversationOfChatPage gives "" for a chat it can't identify,
  // and such a chat would otherwise count as a match.
  if (isLimitedOne && navc && !conversationId.empty()) {
    // Only a chat of the same conversation is taken for the one to go back to.
    for (const auto& page : navc->viewControllers()) {
      // The walk starts at the root, so of two chats of the same conversation the lower one is
      // taken and the pages above it go.
      if (isChatPage(page) && conversationOfChatPage(page) == conversationId) {
        navc->popToViewController(page, true);
        return;
      }
    }
  }
  pushChatPage(conversationId, navc);
}

std::size_t PublicAccountCoordinatingController::indexOfViewControllerClassInNavigationPushStack(
    PageKind kind, const std::shared_ptr<plat::NavigationController>& navc) {
  // Callers may pass null: kNotFound then stands for a missing stack as well as a missing page,
  // and closing relies on this before it touches navc.
  if (!navc) return kNotFound;
  const auto& pages = navc->viewControllers();
  for (std::size_t index = 0; index < pages.size(); ++index)
    if (kind == PageKind::Chat ? isChatPage(pages[index]) : isDetailPage(pages[index])) return index;
  return kNotFound;
}

void PublicAccountCoordinatingController::closePublicAccountDetailViewControllerForUnSubscribeWithNavc(
    const std::shared_ptr<plat::NavigationController>& navc) {
  std::size_t target = kNotFound;
  const std::size_t detail = indexOfViewControllerClassInNavigationPushStack(PageKind::Detail, navc);
  if (detail != kNotFound) {
    const auto& pages = navc->viewControllers();
    const auto page = std::dynamic_pointer_cast<PublicAccountDetailPage>(pages[detail]);
    const auto info = page ? page->publicAccountInfo() : nullptr;
    const auto conversationId = info ? info->conversationId() : std::nullopt;
    // The lowest page to remove. With list, chat A, detail A the detail index is 2, lowest becomes
    // 1 and target 0, so the list is shown. With chat B in the middle lowest stays 2 and the pop
    // ends at chat B.
    std::size_t lowest = detail;
    // The account's own chat right below its detail page goes with it; any other chat stays.
    if (detail > 0 && conversationId && !conversationId->empty() && isChatPage(pages[detail - 1]) &&
        conversationOfChatPage(pages[detail - 1]) == *conversationId)
      lowest = detail - 1;
    // A page must remain below the removed ones. With only chat A and detail A on the stack lowest
    // is 0, target stays kNotFound and nothing is popped.
    if (lowest > 0) target = lowest - 1;
  }
  if (target == kNotFound) {
    ZXU_LOG_ERROR("{}", kCloseNothingLog);
    return;
  }
  navc->popToViewController(navc->viewControllers()[target], true);
}
