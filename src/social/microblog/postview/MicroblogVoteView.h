#pragma once
// The vote card of a post body: the vote's summary header and description always; for a vote of
// at most four options on a post that is on the server, the option grid with a tip line and a
// vote button while the vote is open, or the results once known. The class operations give the
// height the layout fills, so lists can size their rows without a view.
//
//   auto card = std::make_shared<MicroblogVoteView>();
//   card->delegate = handler;
//   card->setFrame({10, y, width, MicroblogVoteView::calVoteViewHeightWithInfo(*post)});
//   card->drawVoteViewWithInfo(post);
//
// The ticks live in the post's voteSelectedIdArray, so they survive redraws. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/postview/MicroblogVoteParts.h"

class MicroblogVoteViewDelegate {
 public:
  virtual ~MicroblogVoteViewDelegate() = default;
  virtual void onClickVoteView(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
  virtual void onClickBottomBtn(const std::shared_ptr<UIMicroblogInfo>& /*post*/,
                                const std::vector<std::string>& /*selectedOptionIdArray*/) {}
};

class MicroblogVoteView : public plat::View {
 public:
  static constexpr double kHeaderHeight = 70;
  static constexpr double kHeaderGap = 0.5;
  static constexpr long kOptionsPerLine = 3;
  static constexpr double kOptionSpacing = 5;
  static constexpr std::size_t kMaxInlineOptions = 4;
  static constexpr const char* kResultTitleKey = "MicroBlogVoteDetailViewController_voteResult";
  static constexpr const char* kTipOneKey = "MicroBlogVoteDetailViewController_voteTipOne";
  static constexpr const char* kTipTwoKey = "MicroBlogVoteDetailViewController_voteTipTwo";
  static constexpr const char* kButtonTitleKey = "MicroBlogVoteDetailViewController_voteButton_title";

  MicroblogVoteView();
  std::string className() const override { return "MicroblogVoteView"; }

  void drawVoteViewWithInfo(const std::shared_ptr<UIMicroblogInfo>& post);
  static double calVoteViewHeightWithInfo(const UIMicroblogInfo& post);
  static double calContentViewHeightWithInfo(const UIMicroblogInfo& post, bool showOptionView, double width);
  // Whether the post's vote shows its options now.
  static bool showsOptions(const UIMicroblogInfo& post);
  static bool isOpen(const MicroblogVoteInfo& vote);

  void refreshContent();
  void reloadContentData(bool optionsShown);
  void clickVoteView();
  void voteButtonClick();
  void layoutSubviews() override;

  std::weak_ptr<MicroblogVoteViewDelegate> delegate;
  const std::shared_ptr<UIMicroblogInfo>& uiMicroblogInfo() const { return uiMicroblogInfo_; }
  const std::shared_ptr<MicroblogVoteHeader>& editVoteView() const { return editVoteView_; }
  const std::shared_ptr<MicroblogVoteOptionGrid>& optionView() const { return optionView_; }
  const plat::ViewPtr& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& contentLable() const { return contentLable_; }
  const plat::ViewPtr& contentBottomlineView() const { return contentBottomlineView_; }
  const plat::ViewPtr& contentResultTitleView() const { return contentResultTitleView_; }
  const plat::ViewPtr& bottomView() const { return bottomView_; }
  const std::shared_ptr<plat::Label>& voteTipLabel() const { return voteTipLabel_; }
  const std::shared_ptr<plat::Button>& voteButton() const { return voteButton_; }
  plat::LayoutConstraint& contentLableBottomConstraint() { return contentLableBottomConstraint_; }
  plat::LayoutConstraint& optionViewTopConstraint() { return optionViewTopConstraint_; }
  plat::LayoutConstraint& voteTipLabelTopConstraint() { return voteTipLabelTopConstraint_; }
  // The post's own list of ticked option ids.
  std::shared_ptr<std::vector<std::string>> selectedOptionIdArray() const { return selectedOptionIdArray_; }

 private:
  void initSubViews();

  std::shared_ptr<UIMicroblogInfo> uiMicroblogInfo_;
  std::shared_ptr<std::vector<std::string>> selectedOptionIdArray_;
  std::shared_ptr<MicroblogVoteHeader> editVoteView_;
  plat::ViewPtr contentView_;
  std::shared_ptr<plat::Label> contentLable_;
  plat::ViewPtr contentBottomlineView_;
  plat::ViewPtr contentResultTitleView_;
  std::shared_ptr<plat::Label> resultTitleLabel_;
  plat::ViewPtr resultTitleLine_;
  std::shared_ptr<MicroblogVoteOptionGrid> optionView_;
  plat::ViewPtr bottomView_;
  std::shared_ptr<plat::Label> voteTipLabel_;
  std::shared_ptr<plat::Button> voteButton_;
  bool headerWired_ = false;
  plat::LayoutConstraint contentLableBottomConstraint_{this, 10};
  plat::LayoutConstraint optionViewTopConstraint_{this, 0};
  plat::LayoutConstraint voteTipLabelTopConstraint_{this, 8};
};
