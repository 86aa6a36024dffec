#include "im/ui/chatsettings/ChatSettingsScreens.h"

#include "im/ui/chatsettings/ChatRemindViewController.h"
#include "im/ui/chatsettings/FontSizeViewController.h"
#include "im/ui/component/IMScreens.h"

void installChatSettingsScreens() {
  IMScreens::shared().fontSizeViewController = [] { return FontSizeViewController::create(); };
  IMScreens::shared().chatRemindViewController = [] { return ChatRemindViewController::create(); };
}
