/*
 * Builds and runs a form row in which one of two buttons is selected. The constructor selects the
 * first, the setters fill in texts and the starting choice, and a tap swaps the two selected flags
 * before the owner's block runs. That block gets no argument, so the owner has to track the value
 * itself.
 */
#include "social/microblog/vote/MicroBlogStartVoteSwitchTypeCell.h"

#include <algorithm>

#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

using namespace vote_rows;

MicroBlogStartVoteSwitchTypeCell::MicroBlogStartVoteSwitchTypeCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_4");
  addSubview(titleLabel_);
  for (auto* slot : {&switchButtonOne_, &switchButtonTwo_}) {
    auto button = std::make_shared<plat::Button>();
    button->setImage(MicroBlogComponentHelper::imageNamed("general_doodle_icon_regulate_big"));
    button->setImage(MicroBlogComponentHelper::imageNamed("general_doodle_icon_drag_pressed"),
                     plat::kStateHighlighted);
    // The chosen kind shows the chosen mark the vote's own options show, so the two read apart.
    button->setImage(MicroBlogComponentHelper::imageNamed("general_list_addfriend_icon_chose_pressed"),
                     plat::kStateSelected);
    if (auto c = color("color_1")) button->setTitleColor(*c);
    button->titleLabel()->setFont(font13());
    button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
    // The title moves 8 away from the picture; the 8 added to the content on the right lets the
    // fitted width cover that shift.
    button->setTitleEdgeInsets({0, 8, 0, -8});
    button->setContentEdgeInsets({0, 0, 0, 8});
    button->addTarget([this](plat::Control& sender) { switchButtonClick(sender); }, plat::kTouchUpInside);
    addSubview(button);
    *slot = button;
  }
  switchButtonOne_->setSelected(true);
  separator_ = separator(*this);
}

void MicroBlogStartVoteSwitchTypeCell::setSelectButtonTitles(std::vector<std::string> titles) {
  selectButtonTitles_ = std::move(titles);
  // Any other count is stored but leaves the button titles as they were.
  if (selectButtonTitles_.size() == 2) {
    switchButtonOne_->setTitle(selectButtonTitles_[0]);
    switchButtonTwo_->setTitle(selectButtonTitles_[1]);
  }
  setNeedsLayout();
}

void MicroBlogStartVoteSwitchTypeCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// Moves the selection without running typeDidChangeBlock, so filling the row from an existing vote
// does not flip the vote's value.
void MicroBlogStartVoteSwitchTypeCell::setOriginalIndex(std::uint64_t index) {
  originalIndex_ = index;
  if (index == 1) {
    switchButtonOne_->setSelected(false);
    switchButtonTwo_->setSelected(true);
  }
}

void MicroBlogStartVoteSwitchTypeCell::switchButtonClick(plat::Control& sender) {
  if (sender.isSelected()) return;
  sender.setSelected(true);
  (&sender == switchButtonOne_.get() ? switchButtonTwo_ : switchButtonOne_)->setSelected(false);
  if (typeDidChangeBlock) typeDidChangeBlock();
}

void MicroBlogStartVoteSwitchTypeCell::layoutSubviews() {
  const auto b = bounds().size;
  const auto title = fitted(*titleLabel_);
  titleLabel_->setFrame({{17, 0}, {title.width, b.height}});
  auto one = fitted(*switchButtonOne_);
  one.height = std::max(one.height, 30.0);
  // Each button starts where the measured width before it ends: with a title 60 wide and a first
  // button 50 wide, they stand at 107 and 176.
  switchButtonOne_->setFrame({{17 + title.width + 30, (b.height - one.height) / 2}, one});
  auto two = fitted(*switchButtonTwo_);
  two.height = std::max(two.height, 30.0);
  switchButtonTwo_->setFrame({{17 + title.width + 30 + one.width + 19, (b.height - two.height) / 2}, two});
  placeSeparator(separator_, *this, 15);
}
