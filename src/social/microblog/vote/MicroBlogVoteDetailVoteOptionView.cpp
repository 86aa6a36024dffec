/*
 * Builds one view per vote item, keeps the user's choice in step with the cells, and works out the
 * frames of the grid. Storing a vote discards the old views and makes new ones; their kind is
 * recorded with them, and layout follows that record. Taps edit the id list shared with the owner,
 * flip the tapped cell and then notify. Measuring and layout run through the same placement code,
 * so a height asked for at some width matches the frames later set at that width.
 */
#include "social/microblog/vote/MicroBlogVoteDetailVoteOptionView.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailImageResultCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextOptionCell.h"
#include "social/microblog/vote/MicroBlogVoteDetailTextResultCell.h"

namespace {

// The shared empty vector lets a vote without info be walked like one with no items. Otherwise the
// reference points into `vote`, so it must not outlive it.
const std::vector<MicroblogVoteItem>& itemsOf(const MicroblogVoteInfoAndResult& vote) {
  static const std::vector<MicroblogVoteItem> none;
  return vote.voteInfo ? vote.voteInfo->items : none;
}

// The choice list holds ids as decimal text, so item 7 has to be compared and stored as "7".
std::string idText(const MicroblogVoteItem& item) {
  return std::to_string(item.item_Id);
}

// Answers null for result rows, which is how taps and marking pass over anything that cannot be
// chosen.
const MicroblogVoteItem* itemOfCell(const plat::View& view) {
  if (auto* text = dynamic_cast<const MicroBlogVoteDetailTextOptionCell*>(&view)) return &text->item();
  if (auto* image = dynamic_cast<const MicroBlogVoteDetailImageOptionCell*>(&view)) return &image->item();
  return nullptr;
}

}  // namespace

// Results win over options: a single entry in voteResults turns the whole grid into result rows.
// Without voteInfo the kind falls back to text.
MicroBlogVoteDetailVoteOptionView::Kind MicroBlogVoteDetailVoteOptionView::kind() const {
  const bool results = voteInfoAndResult_ && !voteInfoAndResult_->voteResults.empty();
  const bool images =
      voteInfoAndResult_ && voteInfoAndResult_->voteInfo && voteInfoAndResult_->voteInfo->item_type != 0;
  if (results) return images ? Kind::ImageResult : Kind::TextResult;
  return images ? Kind::ImageOption : Kind::TextOption;
}

// Four pictures at three a line are laid out two by two instead of three and a single one. A count
// of 0 becomes 1, which keeps the division and the modulo in the callers valid.
std::uint64_t MicroBlogVoteDetailVoteOptionView::perLine() const {
  const std::uint64_t n = std::max<std::uint64_t>(1, numberOfItemsEachLine_);
  if (n == 3 && voteInfoAndResult_ && itemsOf(*voteInfoAndResult_).size() == 4) return 2;
  return n;
}

// Divides by the configured count, not by perLine(), so four pictures set two by two keep the size
// they would have at three a line. Width 336 with side insets of 10 and spacing 8 gives (336 - 20
// - 16) / 3 = 100.
double MicroBlogVoteDetailVoteOptionView::imageSide(double width) const {
  const auto n = static_cast<double>(std::max<std::uint64_t>(1, numberOfItemsEachLine_));
  return std::max(0.0, (width - contentInset_.left - contentInset_.right - itemSpacing_ * (n - 1)) / n);
}

void MicroBlogVoteDetailVoteOptionView::setVoteInfoAndResult(std::optional<MicroblogVoteInfoAndResult> vote) {
  // The pending layout pass runs while the rows still belong to the vote they were made for: the
  // new vote may want rows of another kind, and the old ones go before it is stored.
  layoutIfNeeded();
  // Removing a view changes subviews(), so the loop asks for the last one afresh each time and
  // holds its own pointer during the removal.
  while (!subviews().empty()) {
    const plat::ViewPtr last = subviews().back();
    last->removeFromSuperview();
  }
  elements_.clear();
  voteInfoAndResult_ = std::move(vote);
  if (!voteInfoAndResult_) return;
  const auto& results = voteInfoAndResult_->voteResults;
  std::uint64_t total = 0;
  // The total covers every result, also one whose id matches no item: counts of 3 and 1 make 4,
  // the base handed to each row that has a result.
  for (const auto& result : results)
    total += static_cast<std::uint64_t>(result.num);
  const bool multi = voteInfoAndResult_->voteInfo && voteInfoAndResult_->voteInfo->vote_type == 1;
  const Kind k = kind();
  auto self = std::static_pointer_cast<MicroBlogVoteDetailVoteOptionView>(shared_from_this());
  for (const auto& item : itemsOf(*voteInfoAndResult_)) {
    plat::ViewPtr element;
    if (k == Kind::TextResult || k == Kind::ImageResult) {
      std::shared_ptr<MicroBlogVoteDetailTextResultCell> row;
      if (k == Kind::TextResult) {
        row = std::make_shared<MicroBlogVoteDetailTextResultCell>();
      } else {
        row = std::make_shared<MicroBlogVoteDetailImageResultCell>();
      }
      row->setItem(item);
      // Rows take the flag as they are built, so a change to it reaches only the rows of the next
      // vote stored.
      row->setHideProgressViewAnimation(hideProgressViewAnimation_);
      // Results are matched by item id, not by position, so the two lists may be ordered
      // differently. An item without a result still gets its row, but no counts.
      const auto found = std::find_if(results.begin(), results.end(), [&](const MicroblogVoteResult& r) {
        return r.item_Id == item.item_Id;
      });
      if (found != results.end()) {
        row->setVoteCount(total);
        row->setResult(*found);
      }
      element = row;
    } else if (k == Kind::ImageOption) {
      auto cell = std::make_shared<MicroBlogVoteDetailImageOptionCell>();
      cell->setItem(item);
      cell->setIsMutiOption(multi);
      cell->addTarget(self, &MicroBlogVoteDetailVoteOptionView::optionCellClick, plat::kTouchUpInside);
      element = cell;
    } else {
      auto cell = std::make_shared<MicroBlogVoteDetailTextOptionCell>();
      cell->setItem(item);
      cell->setIsMutiOption(multi);
      cell->addTarget(self, &MicroBlogVoteDetailVoteOptionView::optionCellClick, plat::kTouchUpInside);
      element = cell;
    }
    addSubview(element);
    elements_.push_back(element);
  }
  // place() goes by this record, so the frames always suit the views that exist.
  elementsKind_ = k;
  setNeedsLayout();
}

void MicroBlogVoteDetailVoteOptionView::setSelectedOptionIdArray(SelectedIds ids) {
  selectedOptionIdArray_ = std::move(ids);
  markSelection();
}

// Does nothing while results are shown, though the list stays stored. An id that matches no cell
// is skipped.
void MicroBlogVoteDetailVoteOptionView::markSelection() {
  if (!voteInfoAndResult_ || !voteInfoAndResult_->voteResults.empty() || !selectedOptionIdArray_) return;
  for (const auto& id : *selectedOptionIdArray_) {
    for (const auto& view : subviews()) {
      const auto* item = itemOfCell(*view);
      if (item && idText(*item) == id) {
        // The cast holds because itemOfCell() recognises only the two option cell types, and both
        // are controls.
        std::static_pointer_cast<plat::Control>(view)->setSelected(true);
        break;
      }
    }
  }
}

// The sender's state is read as it was before the tap and flipped only at the end. Single choice
// with "7" chosen and 9 tapped: cell 7 is unmarked, the list is emptied, "9" is added, then cell 9
// is marked.
void MicroBlogVoteDetailVoteOptionView::optionCellClick(plat::Control& sender) {
  const auto* item = itemOfCell(sender);
  if (!item) return;
  const std::string id = idText(*item);
  if (sender.isSelected()) {
    if (selectedOptionIdArray_) std::erase(*selectedOptionIdArray_, id);
  } else {
    if (!voteInfoAndResult_ || !voteInfoAndResult_->voteInfo ||
        voteInfoAndResult_->voteInfo->vote_type == 0) {
      for (const auto& view : subviews()) {
        if (view.get() != &sender) {
          if (auto control = std::dynamic_pointer_cast<plat::Control>(view)) control->setSelected(false);
        }
      }
      // Emptied in place rather than replaced, because the owner holds this same list.
      if (selectedOptionIdArray_) selectedOptionIdArray_->clear();
    }
    // With no list handed in, one is made here; the owner then has to fetch it through
    // selectedOptionIdArray().
    if (!selectedOptionIdArray_) selectedOptionIdArray_ = std::make_shared<std::vector<std::string>>();
    selectedOptionIdArray_->push_back(id);
  }
  sender.setSelected(!sender.isSelected());
  if (selectionDidChange) selectionDidChange();
}

// Needs no views, so a height can be had before a grid exists. Three picture results take (50 +
// 10) * 3 - 10 = 170, three text results 44 * 3 = 132.
double MicroBlogVoteDetailVoteOptionView::calculateHeightWithVoteInfoAndResult(
    const MicroblogVoteInfoAndResult& vote, std::uint64_t numberOfItemsEachLine, double itemSpacing,
    double superViewWidth) {
  const bool images = vote.voteInfo && vote.voteInfo->item_type != 0;
  const auto& items = itemsOf(vote);
  if (!vote.voteResults.empty()) {
    const auto count = static_cast<double>(vote.voteResults.size());
    return images ? (kImageResultHeight + kImageResultGap) * count - kImageResultGap
                  : kTextResultHeight * count;
  }
  if (items.empty()) return 0;
  if (images) {
    const std::uint64_t n = std::max<std::uint64_t>(1, numberOfItemsEachLine);
    const double side =
        std::max(0.0, (superViewWidth - static_cast<double>(n - 1) * itemSpacing) / static_cast<double>(n));
    // Rounds up to whole lines: five pictures at two a line give (5 - 1) / 2 + 1 = 3. The
    // subtraction is unsigned and relies on the earlier return for an empty list.
    const auto lines = static_cast<double>((items.size() - 1) / n + 1);
    return (side + itemSpacing) * lines;
  }
  const auto font = MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font());
  const double width = std::max(0.0, superViewWidth - kTextOptionTitleWidthLess);
  // Each title adds its measured height, capped at 100, plus 24. One title 18 high gives 4 + 18 +
  // 24 = 46.
  double height = 4;
  for (const auto& item : items) {
    const auto size = plat::TextMetrics::boundingSize(item.item_text.value_or(""), font, width, 0,
                                                      plat::LineBreakMode::TruncateTail);
    height += std::min(size.height, kTextOptionTitleMaxHeight) + 24;
  }
  return height;
}

// With null `frames` it only measures. An empty grid answers 0, insets included.
double MicroBlogVoteDetailVoteOptionView::place(double width, std::vector<plat::Rect>* frames) const {
  const auto& in = contentInset_;
  const double rowWidth = std::max(0.0, width - in.left - in.right);
  const Kind k = elementsKind_;
  double bottom = in.top;
  if (elements_.empty()) return 0;
  if (k == Kind::ImageOption) {
    const double side = imageSide(width);
    const std::uint64_t n = perLine();
    plat::Rect previous;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const auto column = i % n;
      plat::Rect frame{{in.left, in.top}, {side, side}};
      // Each frame derives from the one before; column 0 starts a new line at the left inset. With
      // insets 10 left and 15 top, side 100, spacing 8 and two a line, the second picture is at x
      // 118 and the third at y 123.
      if (i > 0) {
        if (column > 0) {
          frame.origin = {previous.origin.x + previous.size.width + itemSpacing_, previous.origin.y};
        } else {
          frame.origin.y = previous.origin.y + previous.size.height + itemSpacing_;
        }
      }
      if (frames) frames->push_back(frame);
      previous = frame;
    }
    return previous.origin.y + previous.size.height + in.bottom;
  }
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    double height = kTextResultHeight;
    if (k == Kind::ImageResult) {
      height = kImageResultHeight;
      // The gap goes before every row but the first, so none trails the last.
      if (i > 0) bottom += kImageResultGap;
    } else if (k == Kind::TextOption) {
      if (const auto* cell = dynamic_cast<const MicroBlogVoteDetailTextOptionCell*>(elements_[i].get()))
        height = cell->contentHeight(rowWidth);
    }
    if (frames) frames->push_back({{in.left, bottom}, {rowWidth, height}});
    bottom += height;
  }
  // The height of text options leaves out the bottom inset; the other kinds include it.
  return bottom + (k == Kind::TextOption ? 0 : in.bottom);
}

double MicroBlogVoteDetailVoteOptionView::heightForWidth(double width) const {
  return place(width, nullptr);
}

// Only the width of the bounds counts; rows may run past the bottom if the owner gives less than
// heightForWidth().
void MicroBlogVoteDetailVoteOptionView::layoutSubviews() {
  std::vector<plat::Rect> frames;
  place(bounds().size.width, &frames);
  for (std::size_t i = 0; i < frames.size() && i < elements_.size(); ++i)
    elements_[i]->setFrame(frames[i]);
}
