/*
 * Shows how one vote option did: its text, its count with a share, and a bar. setResult() picks
 * the bar's colours and writes the count, while the bar's progress is set during layout through
 * updateProgress(). The derived picture cell reuses these views and that method with its own
 * frames.
 */
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"

#include <algorithm>
#include <cstdio>

#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {
plat::Image bar(const char* name) {
  return MicroBlogComponentHelper::imageNamed(name).stretchableImage(20, 3);
}
std::shared_ptr<plat::Label> label(const char* color, const char* font) {
  auto view = std::make_shared<plat::Label>();
  if (auto c = MicroBlogComponentHelper::colorWithKey(color)) view->setTextColor(*c);
  if (auto f = MicroBlogComponentHelper::fontWithKey(font)) view->setFont(*f);
  return view;
}
}  // namespace

MicroBlogVoteDetailTextResultCell::MicroBlogVoteDetailTextResultCell(plat::Rect frame) : plat::View(frame) {
  progressView_ = std::make_shared<plat::ProgressView>();
  progressView_->setProgressImage(bar("social_note_result_ratio_blue"));
  progressView_->setTrackImage(bar("social_note_result_normal_blue"));
  addSubview(progressView_);
  resultLabel_ = label("color_4", "character_6");
  addSubview(resultLabel_);
  titleLabel_ = label("color_1", "character_5");
  addSubview(titleLabel_);
}

void MicroBlogVoteDetailTextResultCell::setItem(MicroblogVoteItem item) {
  item_ = std::move(item);
  titleLabel_->setText(item_.item_text.value_or(""));
  setNeedsLayout();
}

// 3 votes of 8 give "3 (37.5%)". The check for 0 comes before the division.
std::string MicroBlogVoteDetailTextResultCell::resultText(std::int64_t num, std::uint64_t total) {
  if (total == 0) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%lld (%.1f%%)", static_cast<long long>(num),
                static_cast<double>(num) / static_cast<double>(total) * 100.0);
  return text;
}

void MicroBlogVoteDetailTextResultCell::setResult(std::optional<MicroblogVoteResult> result) {
  result_ = std::move(result);
  const bool voted = result_ && result_->voted;
  progressView_->setProgressImage(
      bar(voted ? "social_note_result_ratio_orange" : "social_note_result_ratio_blue"));
  progressView_->setTrackImage(
      bar(voted ? "social_note_result_normal_orange" : "social_note_result_normal_blue"));
  // The text is made once, from the total known at this moment. A later setVoteCount() changes the
  // bar at the next layout but not this text.
  resultLabel_->setText(result_ ? resultText(result_->num, voteCount_) : "");
  setNeedsLayout();
}

// The share runs from 0 to 1, so 3 of 8 gives 0.375. It returns before the division when there is
// no result or the total is 0.
void MicroBlogVoteDetailTextResultCell::updateProgress() {
  if (!result_ || voteCount_ == 0) return;
  const float share = static_cast<float>(result_->num) / static_cast<float>(voteCount_);
  progressView_->setProgress(share, !hideProgressViewAnimation_);
}

// The count keeps its full width and the title gives way: 200 wide with a count of 60 leaves 200 -
// 60 - 14 = 126 for it. The title ends 12 above the bottom, which is 6 above the bar.
void MicroBlogVoteDetailTextResultCell::layoutSubviews() {
  const auto b = bounds().size;
  progressView_->setFrame({{0, b.height - kBarHeight}, {b.width, kBarHeight}});
  const auto result = resultLabel_->sizeThatFits({0, 0});
  resultLabel_->setFrame({{b.width - result.width, (b.height - result.height) / 2}, result});
  const auto title = titleLabel_->sizeThatFits({0, 0});
  const double titleWidth = std::min(title.width, std::max(0.0, b.width - result.width - 14));
  titleLabel_->setFrame({{0, b.height - 12 - title.height}, {titleWidth, title.height}});
  updateProgress();
}
