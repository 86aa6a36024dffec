#pragma once
// The page on which a signed-in user applies for a new forum section: the creation form over a
// toolbar with the commit button. A commit checks the name and the introduction, uploads the
// avatar tile's picture (the default tile when none was chosen) off the main thread, creates the
// section, posts "CreateSection", shows a tip by the new section's status and leaves 1.1 s
// later. The avatar tile takes the forum's avatar choice (camera or album, the 110-point minimum
// for album pictures, the square crop), album pictures as they are.
//
// Made by the forum screen factory under kClassName with {"isBeforeNavHidden"}.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumAvatarPicker.h"
#include "social/forum/sdk/ForumSectionModels.h"
#include "social/forum/sectioncreate/SectionCreateScrollView.h"

class CSDentry;

class SectionCreateViewController : public plat::ViewController, public SectionCreateScrollViewDelegate {
 public:
  static constexpr const char* kClassName = "SectionCreateViewController";
  static constexpr const char* kTitleKey = "SectionCreateViewController.NavTitle";
  static constexpr const char* kCommitTitleKey = "SectionCreateViewController.CommitButton.Title";
  static constexpr const char* kIllegalKey = "SectionCreateViewController.Name.ILLegal";
  static constexpr const char* kNameLengthKey = "SectionCreateViewController.NameLength.OutOfLimit";
  static constexpr const char* kIntroLengthKey = "SectionCreateViewController.IntroLength.OutOfLimit";
  static constexpr const char* kNameEmptyKey = "SectionCreateViewController.Name.Empty";
  static constexpr const char* kUploadFailedKey = "ForumCommon.UploadAvatar.FailureTip";
  static constexpr const char* kInUseKey = "SectionCreateViewController_Create_Tip_ONE";
  static constexpr const char* kAwaitingKey = "SectionCreateViewController.CommitSuccess.Tip";
  static constexpr const char* kOtherStatusKey = "SectionCreateViewController_Create_Tip_Two";
  static constexpr const char* kCreateSection = "CreateSection";
  static constexpr const char* kUploadTiming = "论坛UI-内容服务-创建版块-发送图片";
  static constexpr const char* kCreateTiming = "论坛UI-创建版块";
  static constexpr const char* kToolbarColorKey = "forum_sectioncreatevc_toolbar";
  static constexpr double kLeaveDelay = 1.1;
  // Leaving a filled form asks first.
  static constexpr const char* kLeaveConfirmKey = "SectionCreateViewController.Leave.Confirm";
  static constexpr const char* kLeaveKey = "SectionCreateViewController.Leave";

  std::string className() const override { return kClassName; }

  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  void setIsBeforeNavHidden(bool hidden) { isBeforeNavHidden_ = hidden; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  const std::shared_ptr<plat::Button>& commitButton() const { return commitButton_; }
  const std::shared_ptr<SectionCreateScrollView>& scrollView() const { return scrollView_; }
  const ForumSectionInfo& sectionInfo() const { return sectionInfo_; }

  ~SectionCreateViewController() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void initNavigationHeader();
  void createScrollView();
  void initFootHeader();
  void leftHeaderButtonClick();
  void onclickcommitButton(plat::Control& sender);
  void sendImage(const plat::Image& image);

  // The form's avatar tap: the source sheet over the form.
  void onclickAvatar(const std::shared_ptr<plat::View>& scrollBaseView) override;
  void resetTipTextViewFrame() override {}

 private:
  void fail(const std::string& message);
  void create(const std::shared_ptr<CSDentry>& dentry);
  void toast(const std::string& message);
  ForumAvatarPicker& avatarPicker();

  bool isNextNavHidden_ = false;
  bool isBeforeNavHidden_ = false;
  bool created_ = false;
  std::shared_ptr<plat::Button> commitButton_;
  std::shared_ptr<SectionCreateScrollView> scrollView_;
  ForumSectionInfo sectionInfo_;
  std::shared_ptr<ForumAvatarPicker> avatarPicker_;
};
