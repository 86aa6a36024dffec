#pragma once
// Founding a group: a name (at most 64 UTF-16 units once trimmed), an optional introduction (at
// most 255) and one of three join permissions (1 anyone joins, 2 with the managers' approval, 3
// nobody). The new group goes to the delegate, else to the block, else the page lets the user
// invite members through the contact picker and then opens the group's chat above itself.
// While the creation runs the swipe-back gesture is off; it comes back when the creation fails
// and when the page goes away.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/ui/component/IMScreens.h"
#include "platform/base/Error.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class CreateGroupViewController;

class CreateGroupViewControllerDelegate {
 public:
  virtual ~CreateGroupViewControllerDelegate() = default;
  // Whether this delegate takes the created group; one that does not is passed over.
  virtual bool implementsOnCreateGroupDone() const { return true; }
  virtual void onCreateGroupDone(const IMSGroup& group, CreateGroupViewController& controller) = 0;
};

class CreateGroupViewController : public plat::ViewController,
                                  public plat::TextViewDelegate,
                                  public plat::GestureRecognizerDelegate {
 public:
  static constexpr const char* kPageName = "CreateGroupViewController";
  // The analytics event: its name is led by two U+0010 characters.
  static constexpr const char* kTrackEvent = "\x10\x10IM_group_start";
  static constexpr long kNameTag = 231;
  static constexpr long kIntroductionTag = 232;
  static constexpr long kFirstPermissionTag = 251;
  static constexpr std::int64_t kInvitePolicy = 1;
  static constexpr const char* kCheckImage = "chat_chatlist_addfriend_icon_chose.png";
  using CreateGroupBlock = IMCreateGroupViewController::CreateGroupBlock;

  // The introduction is shown; no members, delegate or block.
  static std::shared_ptr<CreateGroupViewController> init();
  ~CreateGroupViewController() override;
  std::string className() const override { return "CreateGroupViewController"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Set before the page shows.
  bool isNeedIntroduction = true;
  std::optional<std::vector<std::string>> selectMembers;
  std::weak_ptr<CreateGroupViewControllerDelegate> delegate;
  CreateGroupBlock createGroupBlock;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  // Done: validates and creates.
  void rightHeaderButtonClick();
  void core_leftButtonClick();
  void onCheckJoinPerm(plat::Control& sender);
  void updateOptionChecked();
  void hideTheKeyboard();
  bool checkInputValid();
  void showHUD(const std::string& text);
  void hideHud();
  void handleSingleTap();

  static std::uint64_t getInputLimit(long tag);
  static std::int64_t getJoinPermByTag(long tag);

  std::int64_t eLastPerm() const { return eLastPerm_; }
  const std::shared_ptr<plat::ScrollView>& scrlView() const { return scrlView_; }
  const std::shared_ptr<plat::TextField>& txtVwGroupName() const { return txtVwGroupName_; }
  const std::shared_ptr<plat::TextView>& txtVwGroupDesc() const { return txtVwGroupDesc_; }
  const std::vector<std::shared_ptr<plat::Button>>& btnArray() const { return btnArray_; }
  const std::vector<std::string>& btnTitle() const { return btnTitle_; }
  const std::shared_ptr<plat::ProgressHUD>& proHUD() const { return proHUD_; }
  const std::shared_ptr<plat::View>& permissionTitle() const { return permissionTitle_; }
  const std::shared_ptr<plat::View>& introductionTitle() const { return introductionTitle_; }

  bool shouldChangeText(plat::TextView& view, plat::Range range, const std::string& replacement) override;
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

 private:
  std::weak_ptr<CreateGroupViewController> weakSelf();
  void setPopGestureEnabled(bool enabled);
  void created(const IMSGroup& group);
  void inviteStep(const IMSGroup& group);
  void keyboardWillShow(const plat::Notification& notification);
  void keyboardWillHide();
  static void track(const std::string& param);

  std::shared_ptr<plat::ScrollView> scrlView_;
  std::shared_ptr<plat::TextField> txtVwGroupName_;
  std::shared_ptr<plat::TextView> txtVwGroupDesc_;
  std::weak_ptr<plat::View> txtVwLastEdit_;
  std::int64_t eLastPerm_ = 1;
  std::vector<std::shared_ptr<plat::Button>> btnArray_;
  std::vector<std::string> btnTitle_;
  std::shared_ptr<plat::ProgressHUD> proHUD_;
  std::shared_ptr<plat::View> introductionTitle_;
  std::shared_ptr<plat::View> permissionTitle_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
  std::vector<plat::NotificationCenter::Token> keyboardTokens_;
};
