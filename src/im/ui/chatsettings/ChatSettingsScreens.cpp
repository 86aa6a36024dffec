#include "im/ui/chatsettings/ChatSettingsScreens.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "im/ui/chatsettings/GroupChatManageViewController.h"
#include "im/ui/chatsettings/GroupShareViewController.h"
#include "im/ui/chatsettings/PersonChatManageViewController.h"
#include "im/ui/chatsettings/RoamMsgWebViewController.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "web/plain/QYVWebViewControllerFactory.h"

void installChatSettingsScreens() {
  IMScreens::shared().fontSizeViewController = [] { return FontSizeViewController::create(); };
  IMScreens::shared().chatRemindViewController = [] { return ChatRemindViewController::create(); };
  IMScreens::shared().groupChatManageViewController = [](const std::shared_ptr<IMSGroupObject>& group,
                                                         bool isOnlyLookInfo) -> plat::ViewControllerPtr {
    if (!group) return nullptr;
    return GroupChatManageViewController::initWithGroup(group->group(), isOnlyLookInfo);
  };
  IMScreens::shared().personChatManageViewController =
      [](const std::shared_ptr<IMSConversation>& conversation) -> plat::ViewControllerPtr {
    if (!conversation) return nullptr;
    return PersonChatManageViewController::initWithConversation(conversation);
  };
  // The roaming-message page; every other page class keeps the web page it had.
  auto web = IMScreens::shared().webViewController;
  IMScreens::shared().webViewController = [web](const std::string& url,
                                                const std::string& pageClass) -> plat::ViewControllerPtr {
    // Dressed as every page of the shared factory: its bar (the page's title, a back button that
    // steps back in the page's history) and its action button.
    if (pageClass == IMRoamMessagePage::kPageClass)
      return QYVWebViewControllerFactory::sharedFactory()
          .weiXinWebViewControllerWithURL<RoamMsgWebViewController>(url);
    return web ? web(url, pageClass) : nullptr;
  };
  // The page says itself when the group is missing.
  IMScreens::shared().groupShareViewController =
      [](const std::shared_ptr<IMSGroupObject>& group) -> plat::ViewControllerPtr {
    return GroupShareViewController::initWithGroup(group);
  };
}
