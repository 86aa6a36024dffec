#include "app/KQPAppStartup.h"

#include "app/KQPAppHooks.h"
#include "app/KQPSessionBridge.h"
#include "app/KQPSetComponent.h"
#include "appframework/TipCenter.h"
#include "components/analytics/DAComponent.h"
#include "components/guide/GreenHandGuideComponent.h"
#include "components/main/KQPMainConstants.h"
#include "components/main/KQPMainContainerViewController.h"
#include "components/main/component/KQPMainComponent.h"
#include "components/notice/NoticeComponent.h"
#include "components/upgrade/KQPUpgradeComponent.h"
#include "container/KQPWendel.h"
#include "elearning/shell/ElearningShellStartup.h"
#include "foundation/orm/sqlite/StoreFile.h"
#include "im/ui/addressbook/AddressBookScreens.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/chatsettings/ChatSettingsScreens.h"
#include "im/ui/common/PublicAccountScreens.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/groups/conference/ConferenceScreens.h"
#include "im/ui/groups/lists/MyGroupsScreens.h"
#include "im/ui/groups/members/CreateGroupScreens.h"
#include "im/ui/groups/search/GroupSearchScreens.h"
#include "im/ui/publicaccount/PublicAccountPageScreens.h"
#include "im/ui/recent/RecentScreens.h"
#include "im/ui/search/SearchScreens.h"
#include "platform/base/ClassFactory.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponent.h"
#include "social/album/ui/PeopleAlbumComponent.h"
#include "social/appbox/AppBoxComponent.h"
#include "social/appsetting/AppSettingComponent.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/backpack/ui/BackpackComponent.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SendFlowerComponent.h"
#include "social/forum/component/ForumComponent.h"
#include "social/forum/detail/ForumDetailScreens.h"
#include "social/forum/editor/PostEditorViewController.h"
#include "social/forum/messagebox/MyMessageBoxViewController.h"
#include "social/forum/post/ForumPostScreens.h"
#include "social/forum/reply/PostReplyViewController.h"
#include "social/forum/section/SectionHomePageViewController.h"
#include "social/forum/sectioncreate/SectionCreateScreens.h"
#include "social/forum/sectioninfo/SectionInfoScreens.h"
#include "social/forum/sections/ForumSectionsScreens.h"
#include "social/forum/sectionsearch/ForumSectionSearchScreens.h"
#include "social/forum/timeline/ForumTimelineScreens.h"
#include "social/lottery/sdk/LotteryManager.h"
#include "social/lottery/ui/LotteryComponent.h"
#include "social/me/ui/MeComponent.h"
#include "social/microblog/common/MicroblogScreenFactory.h"
#include "social/microblog/component/MicroBlogComponent.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "social/microblog/compose/MicroBlogShareEditViewController.h"
#include "social/microblog/composeinput/MicroBlogEditDecorator.h"
#include "social/microblog/detail/MicroBlogDetailViewController.h"
#include "social/microblog/detail/MicroblogPostCellInstaller.h"
#include "social/microblog/home/MicroBlogViewController.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxViewController.h"
#include "social/microblog/person/MicroblogFriendshipViewController.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "social/microblog/person/MicroblogThemeSelectViewController.h"
#include "social/microblog/person/MicroblogThemeViewController.h"
#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/timeline/MicroblogCircleViewController.h"
#include "social/microblog/vote/MicroBlogVoteDetailViewController.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/qrcode/QRCodeComponent.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/ui/UCCChangePasswordViewController.h"
#include "usercenter/ui/UCCHandlerChangeAvatar.h"
#include "usercenter/ui/UCCLoginViewController.h"
#include "usercenter/ui/UCCRegisterForInfoViewController.h"
#include "usercenter/ui/UCComponent.h"
#include "web/component/KQPWebComponent.h"

namespace {

// A store found damaged at its opening was set aside and started afresh: the person hears it
// once for each such file, wherever it happened.
void tellOfDamagedStores() {
  static std::weak_ptr<plat::NotificationCenter> observed;
  const auto center = plat::NotificationCenter::defaultCenter();
  if (observed.lock() == center) return;
  observed = center;
  center->addObserver(
      sqlite::kRecoveredNotification,
      [](const plat::Notification&) {
        appfw::TipCenter::shared().presentFailureTips(KQPAppStartup::kDamagedStoreTip,
                                                      plat::Window::keyWindow());
      },
      plat::DispatchQueue::main());
}

}  // namespace

void KQPAppStartup::startModules() {
  tellOfDamagedStores();
  KQPSessionBridge::install();
  ActivityManager::start();
  BackpackManager::start();
  LotteryManager::start();
  SendFlowerManager::start();
  registerClasses();
}

void KQPAppStartup::registerClasses() {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<KQPSetComponent>("KQPSetComponent");
  factory.registerClass<QRCodeComponent>("QRCodeComponent");
  factory.registerClass<IMSComponent>("IMSComponent");
  factory.registerClass<UCComponent>("UCComponent");
  factory.registerClass<KQPWebComponent>("KQPWebComponent");
  factory.registerClass<MeComponent>("MeComponent");
  factory.registerClass<AppSettingComponent>("AppSettingComponent");
  factory.registerClass<ForumComponent>("ForumComponent");
  factory.registerClass<SendFlowerComponent>("SendFlowerComponent");
  factory.registerClass<BackpackComponent>("BackpackComponent");
  factory.registerClass<LotteryComponent>("LotteryComponent");
  factory.registerClass<AppBoxComponent>("AppBoxComponent");
  ActivityComponent::registerClass();
  factory.registerClass<PeopleAlbumComponent>("PeopleAlbumComponent");
  factory.registerClass<MicroBlogComponent>("MicroBlogComponent");
  factory.registerClass<KQPUpgradeComponent>("KQPUpgradeComponent");
  factory.registerClass<NoticeComponent>("NoticeComponent");
  factory.registerClass<GreenHandGuideComponent>("GreenHandGuideComponent");
  factory.registerClass<DAComponent>("DAComponent");
  factory.registerClass<KQPMainComponent>("KQPMainComponent");
  // The e-learning module: its start-up, its component and the screens it opens by class name.
  elearningShellStartup();
  // The component's addresses show its pages; "changeAvatar" opens the avatar change.
  UCCLoginViewController::registerAsLoginPage();
  UCCChangePasswordViewController::registerAsChangePasswordPage();
  UCCRegisterForInfoViewController::registerAsCompleteInfoPage();
  UCCHandlerChangeAvatar::registerAsAvatarHandler();
  installRecentScreens();
  // The search tables, the full search page and the contact picker.
  installSearchScreens();
  installChatSettingsScreens();
  // The pages "contact" and "cloud_contact" are the address books.
  installAddressBookScreens();
  installMyGroupsScreens();
  // Finding, joining and creating groups.
  installGroupSearchScreens();
  installCreateGroupScreens();
  // The conference files page "cnf_file".
  installConferenceScreens();
  // The forum's page table opens the post list pages by class name.
  ForumPostScreens::registerScreens();
  ForumTimelineScreens::registerScreens();
  // ... the post editor and the section home.
  ForumEditorScreens::registerScreens();
  SectionHomePageViewController::registerScreens();
  // ... and the post detail page with its praise list.
  ForumDetailScreens::registerScreens();
  // ... the thread reply page its thread rows (and the component's thread page) open.
  PostReplyViewController::registerScreens();
  // ... the section lists: hot sections, the section list page and its menu, my sections.
  ForumSectionsScreens::registerScreens();
  // ... the section information page with its editors, and section creation.
  SectionInfoScreens::registerScreens();
  SectionCreateScreens::registerScreens();
  // ... section search with its result pages, and the member list (also the mention picker).
  ForumSectionSearchScreens::registerScreens();
  // ... and the message box.
  MyMessageBoxViewController::registerScreens();
  // The microblog's pages by class name: home, hot list, circle timeline, post detail, vote detail, message
  // box, the personal pages (home, follow lists, topic timeline, topic picker), the two composers; the
  // composer's topic button opens the picker, and the post cell draws its real author row and body.
  MicroBlogViewController::registerScreen();
  MicroBlogEditViewController::registerScreens();
  MicroBlogShareEditViewController::registerScreens();
  MicroBlogEditDecorator::setThemeSelectMaker(
      [](std::weak_ptr<MicroblogThemeSelectViewControllerDelegate> delegate, std::uint64_t orgId,
         std::uint64_t vOrgId) {
        const auto answering = std::dynamic_pointer_cast<plat::Object>(delegate.lock());
        return MicroblogScreenFactory::create(
            MicroblogThemeSelectViewController::kScreen,
            plat::Value::dictionary({{"delegate", plat::Value(answering)},
                                     {"orgId", static_cast<unsigned long long>(orgId)},
                                     {"vOrgId", static_cast<unsigned long long>(vOrgId)}}));
      });
  MicroblogPersonHomeViewController::registerScreen();
  MicroblogFriendshipViewController::registerScreen();
  MicroblogThemeViewController::registerScreen();
  MicroblogThemeSelectViewController::registerScreen();
  MicroblogHotListViewController::registerScreen();
  MicroblogCircleViewController::registerScreen();
  MicroBlogDetailViewController::registerScreen();
  MicroBlogVoteDetailViewController::registerScreens();
  MicroblogMessageBoxViewController::registerScreen();
  MicroblogPostCellInstaller::install();
  // The IM component opens the real chat page wherever it opens a chat.
  MessageViewController::registerScreens();
  // Its public-account detail pages come from the public-account coordinator, which builds the
  // real pages; the recent list's tools open the subscribed list and discovery.
  installPublicAccountPageScreens();
  installPublicAccountScreens();
  // The tab shell sits below the user centre: it learns the signed-in user's id from here.
  const auto signedInUser = []() -> std::uint64_t {
    const auto current = UCManager::getCurrentUser();
    const auto user = current ? current->user() : nullptr;
    return user ? user->uid() : 0;
  };
  KQPMainContainerViewController::setCurrentUserIdProvider(signedInUser);
  // So do the input bars, whose recent smileys are kept per user.
  QYVInputCustomToolPanel::setRecentSmileyUserProvider(signedInUser);
  // The smiley codec and catalogue for the IM model and lists, the microblog's favourite
  // picture upload and the avatar cache's limits.
  KQPAppHooks::install();
}

void KQPAppStartup::showMainPage() {
  KQPWendel::instance()->goPage(plat::Value(), KQPMainURI);
}
