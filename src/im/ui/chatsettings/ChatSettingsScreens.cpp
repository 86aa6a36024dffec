#include "im/ui/chatsettings/ChatSettingsScreens.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "im/ui/chatsettings/GroupChatManageViewController.h"
#include "im/ui/chatsettings/GroupShareViewController.h"
#include "im/ui/component/IMScreens.h"

void installChatSettingsScreens() {
  IMScreens::shared().fontSizeViewController = [] { return FontSizeViewController::create(); };
  IMScreens::shared().chatRemindViewController = [] { return ChatRemindViewController::create(); };
  IMScreens::shared().groupChatManageViewController = [](const std::shared_ptr<IMSGroupObject>& group,
                                                         bool isOnlyLookInfo) -> plat::ViewControllerPtr {
    if (!group) return nullptr;
    return GroupChatManageViewController::initWithGroup(group->group(), isOnlyLookInfo);
  };
  // The page says itself when the group is missing.
  IMScreens::shared().groupShareViewController =
      [](const std::shared_ptr<IMSGroupObject>& group) -> plat::ViewControllerPtr {
    return GroupShareViewController::initWithGroup(group);
  };
}
