#pragma once
// The vote attached to a post being written, as a card: a square with the vote icon and word on
// the left; the title, single or multiple choice and the number of voters on the right; a delete
// badge in the top-right corner. The host sets the frame. A tap on the card asks the host to edit
// the vote (only while one is shown); the badge asks it to remove the vote (always). With no vote
// the card is hidden; the host clears its vote itself and reloads with none.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroblogEditVoteViewDelegate {
 public:
  virtual ~MicroblogEditVoteViewDelegate() = default;
  virtual void clickVoteView() = 0;
  // Optional: answersOnDeleteVote() says whether the host handles it.
  virtual bool answersOnDeleteVote() const { return false; }
  virtual void onDeleteVote() {}
};

class MicroblogEditVoteView : public plat::View {
 public:
  static constexpr const char* kVoteWordKey = "MicroBlogEditDecorator_Vote";
  static constexpr const char* kJoinNumKey = "MicroblogEditVoteView_joinNumText";
  static constexpr const char* kSingleText = "单选";
  static constexpr const char* kMultiText = "多选";

  explicit MicroblogEditVoteView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogEditVoteView"; }

  const std::optional<MicroblogVoteInfo>& voteInfo() const { return voteInfo_; }
  void reloadData(std::optional<MicroblogVoteInfo> voteInfo);
  void setVoteDelegate(std::weak_ptr<MicroblogEditVoteViewDelegate> d) { voteDelegate_ = std::move(d); }

  void onClickVoteView();
  void onDelete();
  void layoutSubviews() override;

  const plat::ViewPtr& iconBgView() const { return iconBgView_; }
  const std::shared_ptr<plat::ImageView>& iconImgView() const { return iconImgView_; }
  const std::shared_ptr<plat::Label>& iconTitleLable() const { return iconTitleLable_; }
  const plat::ViewPtr& contentView() const { return contentView_; }
  const std::shared_ptr<plat::Label>& titleLable() const { return titleLable_; }
  const std::shared_ptr<plat::Label>& selectTypeLable() const { return selectTypeLable_; }
  const std::shared_ptr<plat::Label>& joinNumLable() const { return joinNumLable_; }
  const std::shared_ptr<plat::Button>& bgButton() const { return bgButton_; }
  const std::shared_ptr<plat::Button>& deleteButton() const { return deleteButton_; }

 private:
  std::optional<MicroblogVoteInfo> voteInfo_;
  std::weak_ptr<MicroblogEditVoteViewDelegate> voteDelegate_;
  plat::ViewPtr iconBgView_;
  std::shared_ptr<plat::ImageView> iconImgView_;
  std::shared_ptr<plat::Label> iconTitleLable_;
  plat::ViewPtr contentView_;
  std::shared_ptr<plat::Label> titleLable_;
  std::shared_ptr<plat::Label> selectTypeLable_;
  std::shared_ptr<plat::Label> joinNumLable_;
  std::shared_ptr<plat::Button> bgButton_;
  std::shared_ptr<plat::Button> deleteButton_;
};
