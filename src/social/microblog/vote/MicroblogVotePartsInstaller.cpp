/*
 * Hands MicroblogVoteParts the pieces a post's vote card is built from. One factory wraps
 * MicroblogEditVoteView so that a tap on it runs a stored callback, another wraps
 * MicroBlogVoteDetailVoteOptionView, and a third function works out that grid's height from the
 * same layout inputs. A header has to be bound to itself before its click callback is set, which
 * the header factory sees to.
 */
#include "social/microblog/vote/MicroblogVotePartsInstaller.h"

#include "platform/ui/Control.h"
#include "social/microblog/postview/MicroblogVoteParts.h"
#include "social/microblog/vote/MicroBlogVoteDetailVoteOptionView.h"
#include "social/microblog/vote/MicroblogEditVoteView.h"

namespace {

class CardHeader : public MicroblogVoteHeader, public MicroblogEditVoteViewDelegate {
 public:
  CardHeader() : card_(std::make_shared<MicroblogEditVoteView>()) {}
  plat::ViewPtr view() override { return card_; }
  void reloadData(const std::optional<MicroblogVoteInfo>& vote) override { card_->reloadData(vote); }
  void setDeleteButtonHidden(bool hidden) override { card_->deleteButton()->setHidden(hidden); }
  void setOnClick(std::function<void()> onClick) override {
    onClick_ = std::move(onClick);
    // self_ is empty until bind has run, so on an unbound header this would leave the card with no
    // listener for a tap.
    card_->setVoteDelegate(self_);
  }
  void clickVoteView() override {
    if (onClick_) onClick_();
  }
  // The card holds its listener weakly: the header it belongs to.
  void bind(const std::shared_ptr<CardHeader>& self) { self_ = self; }

 private:
  std::shared_ptr<MicroblogEditVoteView> card_;
  std::function<void()> onClick_;
  // Weak, because a shared pointer to itself would keep the header alive for ever.
  std::weak_ptr<CardHeader> self_;
};

class OptionGrid : public MicroblogVoteOptionGrid {
 public:
  OptionGrid(long perLine, double spacing) : grid_(std::make_shared<MicroBlogVoteDetailVoteOptionView>()) {
    // Clamped before the cast: a perLine of 0 or -1 becomes 1, where a bare cast would turn -1
    // into a huge count.
    grid_->setNumberOfItemsEachLine(static_cast<std::uint64_t>(std::max(1L, perLine)));
    grid_->setItemSpacing(spacing);
    grid_->setHideProgressViewAnimation(true);
  }
  plat::ViewPtr view() override { return grid_; }
  void setEdgeInsets(plat::EdgeInsets insets) override { grid_->setContentInset(insets); }
  void setVote(const MicroblogVoteInfoAndResult& vote,
               std::shared_ptr<std::vector<std::string>> selection) override {
    grid_->setVoteInfoAndResult(vote);
    grid_->setSelectedOptionIdArray(std::move(selection));
  }

 private:
  std::shared_ptr<MicroBlogVoteDetailVoteOptionView> grid_;
};

}  // namespace

void MicroblogVotePartsInstaller::install() {
  MicroblogVoteParts parts;
  parts.makeHeader = [] {
    auto header = std::make_shared<CardHeader>();
    header->bind(header);
    return std::static_pointer_cast<MicroblogVoteHeader>(header);
  };
  parts.makeGrid = [](long perLine, double spacing) {
    return std::static_pointer_cast<MicroblogVoteOptionGrid>(std::make_shared<OptionGrid>(perLine, spacing));
  };
  parts.gridHeight = [](const MicroblogVoteInfoAndResult& vote, long perLine, double spacing, double width) {
    // The same clamp as in the OptionGrid constructor, so the height is worked out for the column
    // count the grid really uses.
    return MicroBlogVoteDetailVoteOptionView::calculateHeightWithVoteInfoAndResult(
        vote, static_cast<std::uint64_t>(std::max(1L, perLine)), spacing, width);
  };
  MicroblogVoteParts::install(std::move(parts));
}
