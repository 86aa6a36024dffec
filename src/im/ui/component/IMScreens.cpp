#include "im/ui/component/IMScreens.h"

#include "im/sdk/conversation/service/IMSConversation.h"
#include "platform/base/ResetRegistry.h"

IMPlaceholderViewController::IMPlaceholderViewController(std::string screenClass, plat::Value arguments)
    : screenClass_(std::move(screenClass)), arguments_(std::move(arguments)) {
  setTitle(screenClass_);
}

IMCommonSelectPage::IMCommonSelectPage(std::int64_t options, std::int64_t userStyle, std::string titleText)
    : options_(options), userCellStyle_(userStyle), titleText_(std::move(titleText)) {
  if (!titleText_.empty()) setTitle(titleText_);
}

IMCreateGroupViewController::IMCreateGroupViewController(std::vector<std::string> selectMembers,
                                                         bool isNeedIntroduction, CreateGroupBlock block)
    : IMPlaceholderViewController("CreateGroupViewController", plat::Value::dictionary()),
      createGroupBlock(std::move(block)),
      selectMembers_(std::move(selectMembers)),
      isNeedIntroduction_(isNeedIntroduction) {}

namespace {

IMScreens::Screen placeholder(const char* name) {
  return [name] { return std::make_shared<IMPlaceholderViewController>(name, plat::Value::dictionary()); };
}

void resetShared() {
  IMScreens::shared() = IMScreens::placeholders();
}

}  // namespace

IMScreens IMScreens::placeholders() {
  IMScreens screens;
  screens.messageViewController = [](const std::shared_ptr<IMSConversation>& conversation,
                                     const plat::Value& quickReplies) -> plat::ViewControllerPtr {
    if (!conversation) return nullptr;
    return std::make_shared<IMPlaceholderViewController>(
        "MessageViewController", plat::Value::dictionary({{"conversation", conversation->conversationID()},
                                                          {"customQuickReplyList", quickReplies}}));
  };
  screens.conversationIdOfMessageViewController = [](const plat::ViewControllerPtr& page) -> std::string {
    const auto placeholder = std::dynamic_pointer_cast<IMPlaceholderViewController>(page);
    if (!placeholder || placeholder->className() != "MessageViewController") return "";
    return placeholder->arguments()["conversation"].stringValue();
  };
  screens.recentViewController = placeholder("RecentViewController");
  screens.addressBookViewController = placeholder("AddressBookViewController");
  screens.friendViewController = placeholder("FriendViewController");
  screens.orgViewController = placeholder("IMOrgViewController");
  screens.myGroupListViewController = placeholder("IMMyGroupListViewController");
  screens.publicAccountListViewController = placeholder("PublicAccountListViewController");
  screens.publicAccountAddViewController = placeholder("PublicAccountAddViewController");
  screens.groupSearchViewController = placeholder("GroupSearchViewController");
  screens.findGroupViewController = placeholder("FindGroupViewController");
  screens.createGroupViewController = [](const std::vector<std::string>& members, bool introduction,
                                         IMCreateGroupViewController::CreateGroupBlock block) {
    return std::make_shared<IMCreateGroupViewController>(members, introduction, std::move(block));
  };
  screens.addressBookForCloudViewController = placeholder("AddressBookForCloudViewController");
  screens.chatRemindViewController = placeholder("ChatRemindViewController");
  screens.fontSizeViewController = placeholder("FontSizeViewController");
  screens.commonSelectViewController = [](std::int64_t options, std::int64_t userStyle,
                                          const std::string& title) {
    return std::make_shared<IMCommonSelectPage>(options, userStyle, title);
  };
  screens.virtualOrgViewController = [] { return std::make_shared<IMVirtualOrgViewController>(); };
  screens.groupShareViewController = [](const std::shared_ptr<IMSGroupObject>& group) {
    return std::make_shared<IMPlaceholderViewController>(
        "GroupShareViewController", plat::Value::dictionary({{"group", group != nullptr}}));
  };
  screens.groupChatManageViewController = [](const std::shared_ptr<IMSGroupObject>&, bool onlyLook) {
    return std::make_shared<IMPlaceholderViewController>(
        "GroupChatManageViewController", plat::Value::dictionary({{"isOnlyLookInfo", onlyLook}}));
  };
  screens.personChatManageViewController = [](const std::shared_ptr<IMSConversation>&) {
    return std::make_shared<IMPlaceholderViewController>("PersonChatManageViewController", plat::Value());
  };
  screens.fileSynergyViewController = [](const std::string& convId, const std::string& conferenceId,
                                         int synergyType, std::function<void(const plat::Value&)>,
                                         const std::string& conferenceConvId) {
    return std::make_shared<IMPlaceholderViewController>(
        "FileSynergyViewController", plat::Value::dictionary({{"convId", convId},
                                                              {"conferenceId", conferenceId},
                                                              {"synergyType", synergyType},
                                                              {"conferenceConvId", conferenceConvId}}));
  };
  screens.webViewController = [](const std::string& url, const std::string& pageClass) {
    return std::make_shared<IMPlaceholderViewController>(pageClass, plat::Value::dictionary({{"url", url}}));
  };
  screens.groupDetailInfoViewController = [](const plat::Value& item) {
    return std::make_shared<IMPlaceholderViewController>("GroupDetailInfoViewController", item);
  };
  screens.publicAccountDetailViewController = [](std::uint64_t pspId, const std::string& name) {
    return std::make_shared<IMPlaceholderViewController>(
        "PublicAccountDetailViewController", plat::Value::dictionary({{"pspId", pspId}, {"name", name}}));
  };
  screens.preloadKeywordDetection = [] {};
  return screens;
}

IMScreens& IMScreens::shared() {
  static IMScreens screens = placeholders();
  plat::ResetRegistry::addOnce<&resetShared>();
  return screens;
}

bool IMScreens::isRecentViewController(const plat::ViewControllerPtr& controller) {
  return controller && controller->className() == "RecentViewController";
}
