#pragma once
// The options of one vote: option cells to choose from while the vote carries no results, result
// rows once it does; text or picture options. Every new vote rebuilds all element views, so the
// owner marks the choice again afterwards with setSelectedOptionIdArray.
//
// The choice is a list of the chosen options' ids in decimal, shared with the owner: the grid adds
// and removes ids in that very list as the user taps, then tells `selectionDidChange`.
//
//   grid->setContentInset({15, 10, 20, 10});
//   grid->setVoteInfoAndResult(vote);
//   grid->setSelectedOptionIdArray(choice);   // the owner's list
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "social/microblog/service/MicroblogVoteInfo.h"

class MicroBlogVoteDetailVoteOptionView : public plat::View {
 public:
  using SelectedIds = std::shared_ptr<std::vector<std::string>>;
  static constexpr double kTextResultHeight = 44;
  static constexpr double kImageResultHeight = 50;
  static constexpr double kImageResultGap = 10;
  static constexpr double kTextOptionTitleWidthLess = 66;
  static constexpr double kTextOptionTitleMaxHeight = 100;

  explicit MicroBlogVoteDetailVoteOptionView(plat::Rect frame = {}) : plat::View(frame) {}
  std::string className() const override { return "MicroBlogVoteDetailVoteOptionView"; }

  const std::optional<MicroblogVoteInfoAndResult>& voteInfoAndResult() const { return voteInfoAndResult_; }
  void setVoteInfoAndResult(std::optional<MicroblogVoteInfoAndResult> vote);
  const SelectedIds& selectedOptionIdArray() const { return selectedOptionIdArray_; }
  // Stores the list and, while options are shown, marks the first cell of each id in it.
  void setSelectedOptionIdArray(SelectedIds ids);
  // Heard after each tap changed the choice.
  std::function<void()> selectionDidChange;

  bool hideProgressViewAnimation() const { return hideProgressViewAnimation_; }
  void setHideProgressViewAnimation(bool on) { hideProgressViewAnimation_ = on; }
  std::uint64_t numberOfItemsEachLine() const { return numberOfItemsEachLine_; }
  void setNumberOfItemsEachLine(std::uint64_t n) { numberOfItemsEachLine_ = n; }
  double itemSpacing() const { return itemSpacing_; }
  void setItemSpacing(double spacing) { itemSpacing_ = spacing; }
  plat::EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(plat::EdgeInsets insets) { contentInset_ = insets; }

  // A tap on an option cell: single choice keeps only the tapped option, multiple choice adds
  // or removes it; a chosen option tapped again is removed.
  void optionCellClick(plat::Control& sender);

  // The height the content needs at a width, without the insets: 0 when there is nothing to
  // show; a count a line below 1 counts as 1.
  static double calculateHeightWithVoteInfoAndResult(const MicroblogVoteInfoAndResult& vote,
                                                     std::uint64_t numberOfItemsEachLine, double itemSpacing,
                                                     double superViewWidth);
  // The grid's own height at a width: the element frames plus the insets that bound them.
  double heightForWidth(double width) const;
  plat::Size sizeThatFits(plat::Size size) const override { return {size.width, heightForWidth(size.width)}; }
  void layoutSubviews() override;

 private:
  enum class Kind { TextResult, ImageResult, ImageOption, TextOption };
  Kind kind() const;
  std::uint64_t perLine() const;
  double imageSide(double width) const;
  // The frames of the elements at a width, by the kind they were made as; answers the grid's height.
  double place(double width, std::vector<plat::Rect>* frames) const;
  void markSelection();

  std::optional<MicroblogVoteInfoAndResult> voteInfoAndResult_;
  SelectedIds selectedOptionIdArray_;
  bool hideProgressViewAnimation_ = false;
  std::uint64_t numberOfItemsEachLine_ = 2;
  double itemSpacing_ = 8;
  plat::EdgeInsets contentInset_;
  std::vector<plat::ViewPtr> elements_;
  Kind elementsKind_ = Kind::TextOption;  // what `elements_` were made as
};
