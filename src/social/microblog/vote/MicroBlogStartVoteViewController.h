#pragma once
// The page on which the user composes the vote attached to a post. It edits a copy of the vote
// the opener passes (or a new one with two empty text options) and never talks to the server:
// Finish hands the edited copy to `didFinishEditing` once it passes the checks (title, option
// texts, pictures of a picture vote, no two equal texts) and closes the page; the back button
// drops every change.
//
//   auto page = std::make_shared<MicroBlogStartVoteViewController>();
//   page->setVoteInfo(composerVote);                       // or nothing for a new vote
//   page->didFinishEditing = [](const MicroblogVoteInfo& vote) { ... };
//   nav->pushViewController(page, true);
#include <functional>
#include <memory>
#include <optional>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ScrollView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "social/microblog/vote/MicroBlogStartVoteAddMoreCell.h"
#include "social/microblog/vote/MicroBlogStartVoteDatePickerCell.h"
#include "social/microblog/vote/MicroBlogStartVoteExpandableCell.h"
#include "social/microblog/vote/MicroBlogStartVoteOptionView.h"
#include "social/microblog/vote/MicroBlogStartVoteSwitchTypeCell.h"
#include "social/microblog/vote/MicroBlogStartVoteTextCell.h"

class MicroBlogStartVoteViewController : public MicroblogBaseViewController, public plat::ScrollViewDelegate {
 public:
  static constexpr double kTitleSectionHeight = 119;
  static constexpr double kTitleSectionWithDescriptionHeight = 219;
  static constexpr double kSettingsCollapsedHeight = 44;
  static constexpr double kSettingsExpandedHeight = 132;
  static constexpr double kGap = 9;

  MicroBlogStartVoteViewController();
  ~MicroBlogStartVoteViewController() override;
  std::string className() const override { return "MicroBlogStartVoteViewController"; }

  // Before loading: the opener's vote (none for a new one). After loading: the copy being edited.
  std::shared_ptr<const MicroblogVoteInfo> voteInfo() const { return voteInfo_; }
  void setVoteInfo(std::optional<MicroblogVoteInfo> vote);
  std::function<void(const MicroblogVoteInfo&)> didFinishEditing;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void goBack() override;
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  static plat::ViewPtr findFirstResponderInView(const plat::ViewPtr& view);
  void keyboardWillShow(const plat::Notification& notification);
  void keyboardWillHide(const plat::Notification& notification);
  void finishEditing();
  // Shows the message of the first failed check and answers false; true when all pass.
  bool cheakVoteValidity();

  const plat::BarButtonItemPtr& rightBarButtonItem() const { return rightBarButtonItem_; }
  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const plat::ViewPtr& voteTitleView() const { return voteTitleView_; }
  double voteTitleViewHeightConstraint() const { return titleHeight_; }
  const plat::ViewPtr& voteItemView() const { return voteItemView_; }
  const std::shared_ptr<MicroBlogStartVoteOptionView>& optionView() const { return optionView_; }
  const plat::ViewPtr& voteSettingView() const { return voteSettingView_; }
  double voteSettingViewHeightConstraint() const { return settingHeight_; }
  // The rows, in the order of the form.
  const std::shared_ptr<MicroBlogStartVoteTextCell>& titleRow() const { return titleRow_; }
  const std::shared_ptr<MicroBlogStartVoteTextCell>& descriptionRow() const { return descriptionRow_; }
  const std::shared_ptr<MicroBlogStartVoteAddMoreCell>& descriptionButtonRow() const {
    return descriptionButton_;
  }
  const std::shared_ptr<MicroBlogStartVoteSwitchTypeCell>& itemTypeRow() const { return itemTypeRow_; }
  const std::shared_ptr<MicroBlogStartVoteAddMoreCell>& addOptionRow() const { return addOptionRow_; }
  const std::shared_ptr<MicroBlogStartVoteExpandableCell>& settingHeaderRow() const { return settingHeader_; }
  const std::shared_ptr<MicroBlogStartVoteSwitchTypeCell>& voteTypeRow() const { return voteTypeRow_; }
  const std::shared_ptr<MicroBlogStartVoteDatePickerCell>& deadLineRow() const { return deadLineRow_; }

 private:
  void initScrollView();
  void initVoteTitleView();
  void initVoteItemView();
  void initVoteSettingView();
  void toggleDescription();
  void showMessage(const char* key);
  std::weak_ptr<MicroBlogStartVoteViewController> weakSelf();

  std::shared_ptr<MicroblogVoteInfo> voteInfo_;
  plat::BarButtonItemPtr rightBarButtonItem_;
  std::shared_ptr<plat::ScrollView> scrollView_;
  plat::ViewPtr backgroundView_, voteTitleView_, voteItemView_, voteSettingView_;
  double titleHeight_ = kTitleSectionHeight;
  double settingHeight_ = kSettingsCollapsedHeight;
  std::shared_ptr<MicroBlogStartVoteOptionView> optionView_;
  std::shared_ptr<MicroBlogStartVoteTextCell> titleRow_, descriptionRow_;
  std::shared_ptr<MicroBlogStartVoteAddMoreCell> descriptionButton_, addOptionRow_;
  std::shared_ptr<MicroBlogStartVoteSwitchTypeCell> itemTypeRow_, voteTypeRow_;
  std::shared_ptr<MicroBlogStartVoteExpandableCell> settingHeader_;
  std::shared_ptr<MicroBlogStartVoteDatePickerCell> deadLineRow_;
};
