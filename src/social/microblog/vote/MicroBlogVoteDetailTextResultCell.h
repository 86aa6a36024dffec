#pragma once
// The result of one option of a text vote: the option text, "votes (share%)" on the right and a
// bar of the share along the bottom, orange for the options the user chose. Without a result,
// or with a total of 0, the row shows no count and an empty bar. Give the total (setVoteCount)
// before the result.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroBlogVoteDetailTextResultCell : public plat::View {
 public:
  static constexpr double kBarHeight = 6;

  explicit MicroBlogVoteDetailTextResultCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogVoteDetailTextResultCell"; }

  const MicroblogVoteItem& item() const { return item_; }
  virtual void setItem(MicroblogVoteItem item);
  const std::optional<MicroblogVoteResult>& result() const { return result_; }
  void setResult(std::optional<MicroblogVoteResult> result);
  std::uint64_t voteCount() const { return voteCount_; }
  void setVoteCount(std::uint64_t count) { voteCount_ = count; }
  bool hideProgressViewAnimation() const { return hideProgressViewAnimation_; }
  void setHideProgressViewAnimation(bool on) { hideProgressViewAnimation_ = on; }
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& resultLabel() const { return resultLabel_; }
  const std::shared_ptr<plat::ProgressView>& progressView() const { return progressView_; }

  // "%ld (%.1f%%)" of a result among a total, "" for a total of 0.
  static std::string resultText(std::int64_t num, std::uint64_t total);

 protected:
  // The bar's progress for the current result and total (animated unless hidden).
  void updateProgress();

  MicroblogVoteItem item_;
  std::optional<MicroblogVoteResult> result_;
  std::uint64_t voteCount_ = 0;
  bool hideProgressViewAnimation_ = false;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> resultLabel_;
  std::shared_ptr<plat::ProgressView> progressView_;
};
