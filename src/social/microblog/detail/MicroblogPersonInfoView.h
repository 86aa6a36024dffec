#pragma once
// The author row over every post and comment: the round avatar as tall as the row, the name, a
// second line (relative time, for posts also the client source and the circle name), and at the
// right an arrow that opens a sheet to delete one's own post or report another's. A post that
// failed to send shows resend and delete buttons in place of the second line.
//
//   auto row = std::make_shared<MicroblogPersonInfoView>(plat::Rect{}, listener);
//   row->setFrame({0, 0, width, row->getPersonInfoViewHeight()});
//   row->drawPersonInfoWithContentInfo(post, pageType);
//
// Page types: 0 timelines, 3 the post heading the detail page, 4 message-box and detail rows (1
// counts as 3 for the circle name). The row reports posts itself; every other tap goes to the
// listener.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/interaction/CmtIrtInterActionModels.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

// What a row draws: a post, a comment or an interaction record (nothing before the first draw).
using MicroblogPersonContent =
    std::variant<std::monostate, std::shared_ptr<UIMicroblogInfo>, std::shared_ptr<UICommentInfo>,
                 std::shared_ptr<CmtIrtInterAction>>;

class MicroblogPersonInfoViewDelegate {
 public:
  virtual ~MicroblogPersonInfoViewDelegate() = default;
  // The author's uid, 0 when the drawn object has none.
  virtual void onClickAvatarView(std::uint64_t /*uid*/) {}
  virtual void resendMicroblog(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
  // After the confirmation alert.
  virtual void deleteMicroblog(const MicroblogPersonContent& /*content*/) {}
};

class MicroblogPersonInfoView : public plat::View, public plat::AlertViewDelegate {
 public:
  static constexpr const char* kResendTitleKey = "MicroblogTableViewCell.ResendTitle";
  static constexpr const char* kDeleteTitleKey = "MicroblogTableViewCell.DeleteTitle";
  static constexpr const char* kAlertTitleKey = "MicroBlogDetailViewController.onMore2";
  static constexpr const char* kAlertMessageKey = "MicroBlogDetailViewController.makeSureDeleteMicroBlog";
  static constexpr const char* kCancelKey = "MicroBlogDetailViewController.onMore1";
  static constexpr const char* kConfirmKey = "MicroBlogEditDecorator.chatInputViewTakePic4";
  static constexpr const char* kSheetDeleteKey = "MicroblogThemeSelectViewController.deleteText";
  static constexpr const char* kSheetReportKey = "MicroBlogEditDecorator.reportTitle";
  static constexpr const char* kReportContentKey = "MicroBlogEditDecorator.reportMicroBlog1";
  static constexpr const char* kReportDoneKey = "MicroBlogEditDecorator.reportMicroBlog2";
  static constexpr const char* kSourceFromKey = "Microblog_source_from";
  static constexpr const char* kLoadingAvatar = "default_user_avatar";
  static constexpr const char* kNoAuthorAvatar = "default_user_avatar.png";
  static constexpr const char* kArrowNormal = "general_arrow_down_icon_normal";
  static constexpr const char* kArrowPressed = "general_arrow_down_icon_pressed";
  static constexpr double kAvatarLeft = 10;
  static constexpr double kGap = 8;
  static constexpr double kArrowWidth = 40;
  static constexpr double kArrowHeight = 30;

  MicroblogPersonInfoView(plat::Rect frame, std::weak_ptr<MicroblogPersonInfoViewDelegate> delegate);
  std::string className() const override { return "MicroblogPersonInfoView"; }

  // name font size + 2 + 8 + time font size + 2 + 2, after refreshing the fonts.
  double getPersonInfoViewHeight();
  void drawPersonInfoWithContentInfo(const MicroblogPersonContent& content, std::uint64_t pageType);
  void drawPersonInfoViewWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post,
                                         std::uint64_t pageType);
  void drawPersonInfoViewWithUICommentInfo(const MicroblogPersonContent& comment, std::uint64_t pageType);
  void drawMoreButton(const UIMicroblogInfo& post, std::uint64_t pageType);
  void changeFont();

  // Taps. The row is the listener of its confirmation alert and of its action sheet.
  void onAvatarClick();
  void onclickResendButton();
  void onclickDeleteButton();
  void onClickActionButton();
  void reportWeibo(const std::shared_ptr<UIMicroblogInfo>& post);
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;

  std::shared_ptr<MicroblogPersonInfoViewDelegate> personDelegate() const { return personDelegate_.lock(); }
  const std::shared_ptr<UCECircleAvatarView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& postTimeLabel() const { return postTimeLabel_; }
  const std::shared_ptr<plat::Button>& moreActionButton() const { return moreActionButton_; }
  const std::shared_ptr<plat::Button>& resendButton() const { return resendButton_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }
  const MicroblogPersonContent& contentInfo() const { return contentInfo_; }
  double nameHeight() const { return nameHeight_; }
  double postTimeHeight() const { return postTimeHeight_; }
  // The sheet of the arrow button while it is up.
  const std::shared_ptr<plat::ActionSheet>& actionSheet() const { return sheet_; }

  void layoutSubviews() override;

 private:
  void actionSheetClickedButtonAtIndex(long index);
  void drawAuthor(std::uint64_t uid);
  bool isOwnPost(const UIMicroblogInfo& post) const;

  std::weak_ptr<MicroblogPersonInfoViewDelegate> personDelegate_;
  std::shared_ptr<UCECircleAvatarView> avatarView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> postTimeLabel_;
  std::shared_ptr<plat::Button> moreActionButton_;
  std::shared_ptr<plat::Button> resendButton_;
  std::shared_ptr<plat::Button> deleteButton_;
  plat::Size resendSize_;
  plat::Size deleteSize_;
  MicroblogPersonContent contentInfo_;
  double nameHeight_ = 0;
  double postTimeHeight_ = 0;
  std::shared_ptr<plat::ActionSheet> sheet_;
};
