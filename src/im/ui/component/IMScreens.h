#pragma once
// The screens the IM component opens that other parts of the IM UI build (the chat page, the
// recent list, the address book, the pickers, the group and settings pages). Each is made through
// one slot here, so the component builds without them and tests put doubles in the slots. Until
// a screen exists its slot makes a placeholder named after the screen's class that keeps its
// construction arguments. Slots are set and called on the main thread; the process-wide reset
// puts the placeholders back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/ViewController.h"

class IMSConversation;
class IMSGroupObject;
class UCOrganization;
struct IMSOfficialAccount;
struct IMSAgentUser;

// A screen that is not built yet: its class name, its arguments and a title showing the name.
class IMPlaceholderViewController : public plat::ViewController {
 public:
  IMPlaceholderViewController(std::string screenClass, plat::Value arguments);
  std::string className() const override { return screenClass_; }
  const plat::Value& arguments() const { return arguments_; }

 private:
  std::string screenClass_;
  plat::Value arguments_;
};

// The contact picker as the other screens drive it: option bits choose its sections, user style
// 1 is multiple choice and any other value single choice. It calls the callback of what was
// chosen and never closes itself. The real page, IMCommonSelectViewController, is built on this
// by the search screens; until they are installed the slot makes this bare page, which keeps
// what it was given.
class IMCommonSelectPage : public plat::ViewController {
 public:
  using UserCellClick = std::function<void(std::uint64_t uid)>;
  using GroupCellClick = std::function<void(const std::shared_ptr<IMSGroupObject>& group)>;
  using PublicAccountsCellClick = std::function<void(const IMSOfficialAccount& account)>;
  using AgentCellClick =
      std::function<void(const std::shared_ptr<IMSConversation>& conversation,
                         const std::shared_ptr<IMSAgentUser>& agentUser, const std::string& agentName)>;
  using MultiSelectFinished = std::function<void(const std::vector<std::uint64_t>& uids)>;
  using ForceSelected = std::function<bool(std::uint64_t uid)>;

  // An empty title sets no title.
  IMCommonSelectPage(std::int64_t options, std::int64_t userStyle, std::string titleText);
  std::string className() const override { return "IMCommonSelectViewController"; }
  std::int64_t options() const { return options_; }
  std::int64_t userCellStyle() const { return userCellStyle_; }
  bool isMultiple() const { return userCellStyle_ == 1; }
  const std::string& titleText() const { return titleText_; }

  // Set before the page is shown: the list takes the callbacks as they are when its view loads.
  UserCellClick onUserCellClickBlock;
  GroupCellClick onGroupCellClickBlock;
  PublicAccountsCellClick onPublicAccountsCellClickBlock;
  AgentCellClick onAgentCellClickBlock;
  // Multiple choice: users that count as chosen and cannot be changed.
  ForceSelected isForceSelectedUid;
  // Multiple choice: the users in the strip when the page opens, in order.
  std::vector<std::uint64_t> originalSelectedUids;
  // Multiple choice: the strip's users, in strip order, when its finish button is pressed.
  MultiSelectFinished onMultiSelectFinished;
  // While onMultiSelectFinished runs: the hold of the finish button. A receiver that sends a
  // request from the picker, leaving it open, keeps a copy until the answer: one tap, one request.
  plat::RequestHold finishHold;

 protected:
  void setOptions(std::int64_t options) { options_ = options; }

 private:
  std::int64_t options_;
  std::int64_t userCellStyle_;
  std::string titleText_;
};

// The virtual-organisation picker: calls organizationTap with the organisation tapped.
class IMVirtualOrgViewController : public plat::ViewController {
 public:
  std::string className() const override { return "IMVirtualOrgViewController"; }
  std::function<void(const std::shared_ptr<UCOrganization>& organization)> organizationTap;
};

// The create-group page as the component drives it: the members chosen so far (decimal uids) and
// the block it calls with the new group and itself once the group has been created.
class IMCreateGroupViewController : public IMPlaceholderViewController {
 public:
  using CreateGroupBlock = std::function<void(const std::shared_ptr<IMSGroupObject>& group,
                                              const plat::ViewControllerPtr& createPage)>;
  IMCreateGroupViewController(std::vector<std::string> selectMembers, bool isNeedIntroduction,
                              CreateGroupBlock block);
  const std::vector<std::string>& selectMembers() const { return selectMembers_; }
  bool isNeedIntroduction() const { return isNeedIntroduction_; }
  CreateGroupBlock createGroupBlock;

 private:
  std::vector<std::string> selectMembers_;
  bool isNeedIntroduction_;
};

struct IMScreens {
  using Screen = std::function<plat::ViewControllerPtr()>;

  // MessageViewController; nothing for a missing conversation.
  std::function<plat::ViewControllerPtr(const std::shared_ptr<IMSConversation>& conversation,
                                        const plat::Value& customQuickReplyList)>
      messageViewController;
  // The conversation id a chat page shows ("" for another page or when unknown); the
  // public-account coordinator matches chat pages on a stack by it.
  std::function<std::string(const plat::ViewControllerPtr& page)> conversationIdOfMessageViewController;
  Screen recentViewController;
  Screen addressBookViewController;
  // The address-book, organisation, group and public-account pages the recent list's tools and
  // "+" menu open.
  Screen friendViewController;
  Screen orgViewController;
  Screen myGroupListViewController;
  Screen publicAccountListViewController;
  Screen publicAccountAddViewController;
  Screen groupSearchViewController;
  // The find-group page the add-friend page opens.
  Screen findGroupViewController;
  std::function<plat::ViewControllerPtr(const std::vector<std::string>& selectMembers,
                                        bool isNeedIntroduction,
                                        IMCreateGroupViewController::CreateGroupBlock block)>
      createGroupViewController;
  Screen addressBookForCloudViewController;
  Screen chatRemindViewController;
  Screen fontSizeViewController;
  std::function<std::shared_ptr<IMCommonSelectPage>(std::int64_t options, std::int64_t userStyle,
                                                    const std::string& titleText)>
      commonSelectViewController;
  std::function<std::shared_ptr<IMVirtualOrgViewController>()> virtualOrgViewController;
  // GroupShareViewController; the group may be missing.
  std::function<plat::ViewControllerPtr(const std::shared_ptr<IMSGroupObject>& group)>
      groupShareViewController;
  std::function<plat::ViewControllerPtr(const std::shared_ptr<IMSGroupObject>& group, bool isOnlyLookInfo)>
      groupChatManageViewController;
  // PersonChatManageViewController of a person chat.
  std::function<plat::ViewControllerPtr(const std::shared_ptr<IMSConversation>& conversation)>
      personChatManageViewController;
  std::function<plat::ViewControllerPtr(const std::string& convId, const std::string& conferenceId,
                                        int synergyType, std::function<void(const plat::Value&)> block,
                                        const std::string& conferenceConvId)>
      fileSynergyViewController;
  // A web page of the given page class for the address.
  std::function<plat::ViewControllerPtr(const std::string& url, const std::string& pageClass)>
      webViewController;
  // GroupDetailInfoViewController for a group found on the server (its list item, as sent).
  std::function<plat::ViewControllerPtr(const plat::Value& groupListItem)> groupDetailInfoViewController;
  // PublicAccountDetailViewController for an official account the user does not follow.
  std::function<plat::ViewControllerPtr(std::uint64_t pspId, const std::string& name)>
      publicAccountDetailViewController;
  // Loads the chat's keyword-detection data (called on a background queue).
  std::function<void()> preloadKeywordDetection;

  static IMScreens& shared();
  // Every slot making its placeholder.
  static IMScreens placeholders();
  // The badge test's kind check.
  static bool isRecentViewController(const plat::ViewControllerPtr& controller);
};
