#pragma once
// The detail page of a post's vote: title, starter, deadline, description, single or multiple
// choice, votes cast and voters, then the options to choose from with a vote button, or the
// results. The opener hands over the vote and the post's current choice, which the page shows at
// once; it then reads the vote again from the service and shows it as the service has it (a card
// loaded before others voted is behind), unless a cast started meanwhile. Opened from a list, the
// page holds the post's own vote, so what it reads and what the cast leaves (the votes, the voters
// as the service counts them) are one record with the card's. Casting sends a copy of the choice
// taken when the button is pressed and ignores the button while a cast runs; a successful cast is
// announced ("MicroBlogPostVoteSuccess", with the voters) with the vote's id even when the page was
// closed meanwhile, so the lists still learn of it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "social/microblog/common/MicroblogBaseViewController.h"
#include "social/microblog/service/MicroblogVoteCast.h"
#include "social/microblog/service/MicroblogVoteInfo.h"
#include "social/microblog/vote/MicroBlogVoteDetailVoteOptionView.h"

class UIMicroblogInfo;

class MicroBlogVoteDetailViewController : public MicroblogBaseViewController {
 public:
  static constexpr const char* kScreenName = "MicroBlogVoteDetailViewController";
  // The screen's arguments: the vote with its results (its JSON form), the option ids already
  // chosen (texts), and the organisation scope.
  static constexpr const char* kVoteArgument = "voteInfoAndResult";
  static constexpr const char* kSelectionArgument = "selectedOptionIdArray";
  // The post whose vote is shown (a UIMicroblogInfo), as a list opens the page.
  static constexpr const char* kPostArgument = "uiMicroblog";
  static constexpr const char* kOrgIdArgument = "orgId";
  static constexpr const char* kVOrgIdArgument = "vOrgId";
  static constexpr std::int64_t kTenThousand = 10000;

  std::string className() const override { return "MicroBlogVoteDetailViewController"; }
  // Registers the page with the microblog's screen table.
  static void registerScreens();

  // The vote shown: the post's own when a post was handed over, else the page's.
  const std::optional<MicroblogVoteInfoAndResult>& voteInfoAndResult() const;
  void setVoteInfoAndResult(std::optional<MicroblogVoteInfoAndResult> vote) {
    voteInfoAndResult_ = std::move(vote);
  }
  // The post whose vote the page shows and changes in place (its card reads the same record).
  void setPost(std::shared_ptr<UIMicroblogInfo> post);
  const MicroBlogVoteDetailVoteOptionView::SelectedIds& selectedOptionIdArray() const {
    return selectedOptionIdArray_;
  }
  void setSelectedOptionIdArray(MicroBlogVoteDetailVoteOptionView::SelectedIds ids) {
    selectedOptionIdArray_ = std::move(ids);
  }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void displayVoteInfoAndResult();
  void voteButtonClick();
  bool isCasting() const { return casting_; }

  // The voter count as shown: plain below ten thousand, else whole ten thousands and the unit.
  static std::string voterNumText(std::int64_t joinNum);
  // The deadline as shown: the no-limit text, or the whole seconds as "yyyy-MM-dd HH:mm:ss".
  static std::string deadLineText(std::uint64_t deadLine);

  const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& starterLabel() const { return starterLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Label>& descriptionLabel() const { return descriptionLabel_; }
  const std::shared_ptr<plat::Label>& voteTypeLabel() const { return voteTypeLabel_; }
  const std::shared_ptr<plat::Label>& voteCountLabel() const { return voteCountLabel_; }
  const std::shared_ptr<plat::Label>& voterNumLabel() const { return voterNumLabel_; }
  const std::shared_ptr<MicroBlogVoteDetailVoteOptionView>& voteOptionView() const { return voteOptionView_; }
  const std::shared_ptr<plat::Label>& voteTipLabel() const { return voteTipLabel_; }
  const std::shared_ptr<plat::Button>& voteButton() const { return voteButton_; }

 private:
  void initScrollView();
  void initTopView();
  void initMiddleView();
  void initBottomView();
  void showStarter(const std::string& name);
  void finishCast(const std::optional<MicroblogVoteCast>& cast, const plat::Error& error);
  void readVoteAgain();
  void takeRead(const MicroblogVoteInfoAndResult& read);
  std::optional<MicroblogVoteInfoAndResult>& vote();

  std::shared_ptr<UIMicroblogInfo> post_;
  std::optional<MicroblogVoteInfoAndResult> voteInfoAndResult_;
  MicroBlogVoteDetailVoteOptionView::SelectedIds selectedOptionIdArray_;
  bool casting_ = false;
  std::uint64_t castsStarted_ = 0;
  std::shared_ptr<plat::ScrollView> scrollView_;
  plat::ViewPtr backgroundView_, topView_, middleView_, headerView_, separator_, bottomView_;
  std::shared_ptr<plat::Label> titleLabel_, starterLabel_, timeLabel_, descriptionLabel_;
  std::shared_ptr<plat::Label> voteTypeLabel_, voteCountLabel_, voterNumLabel_, badgeCaption_;
  std::shared_ptr<plat::ImageView> badgeView_;
  std::shared_ptr<MicroBlogVoteDetailVoteOptionView> voteOptionView_;
  std::shared_ptr<plat::Label> voteTipLabel_;
  std::shared_ptr<plat::Button> voteButton_;
};
