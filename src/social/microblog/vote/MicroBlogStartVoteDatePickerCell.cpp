/*
 * Shows the chosen deadline in a row and runs the sheet that changes it. A tap asks the owner's
 * block for its page, builds the dimming view, picker and toolbar once, puts them on the
 * navigation controller's view and slides the picker and toolbar up. Each toolbar button ends in
 * cancel(), which slides them down again and takes all three off. setDate() only changes what the
 * row holds and shows; clearing and finishing tell the owner themselves.
 */
#include "social/microblog/vote/MicroBlogStartVoteDatePickerCell.h"

#include <algorithm>

#include "platform/base/DateFormatter.h"
#include "platform/ui/GestureRecognizer.h"
#include "social/microblog/vote/MicroBlogStartVoteRowStyle.h"

using namespace vote_rows;

MicroBlogStartVoteDatePickerCell::MicroBlogStartVoteDatePickerCell(plat::Rect frame) : plat::View(frame) {
  titleLabel_ = label("color_4");
  addSubview(titleLabel_);
  timeLabel_ = label("color_4");
  timeLabel_->setText(MicroBlogComponentHelper::localizedString("MicroBlogStartVoteDatePickerCell_noLimit"));
  addSubview(timeLabel_);
  rightImageView_ = std::make_shared<plat::ImageView>(
      MicroBlogComponentHelper::imageNamed("general_arrow_right_icon_normal"));
  addSubview(rightImageView_);
  tapControl_ = tapArea(*this, [this] { singleTap(); });
  separator_ = separator(*this);
}

void MicroBlogStartVoteDatePickerCell::setTitle(std::string title) {
  title_ = std::move(title);
  titleLabel_->setText(title_);
  setNeedsLayout();
}

// The no-limit moment is an exact marker, so a caller must pass kNoLimitSeconds itself; another
// value, however large, is printed as a date. The row lays out again because the label's width
// follows its text.
void MicroBlogStartVoteDatePickerCell::setDate(plat::Date date) {
  date_ = date;
  if (date.secondsSince1970 != kNoLimitSeconds) {
    timeLabel_->setText(plat::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(date));
    if (auto c = color("color_1")) timeLabel_->setTextColor(*c);
  } else {
    timeLabel_->setText(
        MicroBlogComponentHelper::localizedString("MicroBlogStartVoteDatePickerCell_noLimit"));
    if (auto c = color("color_4")) timeLabel_->setTextColor(*c);
  }
  setNeedsLayout();
}

// Null when the block is unset, gives no page, or gives a page outside a navigation controller;
// singleTap() then opens nothing.
std::shared_ptr<plat::NavigationController> MicroBlogStartVoteDatePickerCell::navigation() const {
  if (!getViewControllerBlock) return nullptr;
  auto page = getViewControllerBlock();
  return page ? page->navigationController() : nullptr;
}

void MicroBlogStartVoteDatePickerCell::singleTap() {
  if (!getViewControllerBlock) return;
  auto nav = navigation();
  if (!nav) return;
  // The three views are kept between openings, so each opening relies on the last close having
  // moved them back down by kRise.
  if (!datePicker_) initDatePicker();
  auto host = nav->view();
  host->addSubview(modalView_);
  host->addSubview(datePicker_);
  host->addSubview(toolBar_);
  if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
  datePicker_->setMinimumDate(plat::Date::now());
  auto picker = datePicker_;
  auto bar = toolBar_;
  auto modal = modalView_;
  plat::View::animate(kDuration, [picker, bar, modal] {
    modal->setAlpha(1);
    auto p = picker->frame();
    p.origin.y -= kRise;
    picker->setFrame(p);
    auto t = bar->frame();
    t.origin.y -= kRise;
    bar->setFrame(t);
  });
}

void MicroBlogStartVoteDatePickerCell::initDatePicker() {
  auto page = getViewControllerBlock ? getViewControllerBlock() : nullptr;
  const auto bounds = page ? page->view()->bounds() : plat::Rect{};
  const double w = bounds.size.width;
  const double h = bounds.size.height;
  modalView_ = std::make_shared<plat::View>(page ? page->view()->frame() : plat::Rect{});
  modalView_->setBackgroundColor(plat::Color::rgba(0, 0, 0, 0.3));
  modalView_->setAlpha(0);
  // Picker and toolbar start just below the page: at a height of 600 the toolbar is at 600 and the
  // picker at 644. kRise is 260, their 44 + 216 together, so raised they stand at 340 and 384 and
  // the picker ends at 600.
  datePicker_ = std::make_shared<plat::DatePicker>(plat::Rect{{0, h + kToolbarHeight}, {w, kPickerHeight}});
  datePicker_->setBackgroundColor(plat::Color::white(1));
  datePicker_->setMinuteInterval(5);
  toolBar_ = std::make_shared<plat::Toolbar>(plat::Rect{{0, h}, {w, kToolbarHeight}});
  const auto text = [](const char* key) { return MicroBlogComponentHelper::localizedString(key); };
  using Item = plat::BarButtonItem;
  toolBar_->setItems({
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_cancel"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { cancel(); }),
      std::make_shared<Item>(Item::SystemItem::FlexibleSpace),
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_clear"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { clearDate(); }),
      std::make_shared<Item>(text("MicroBlogStartVoteDatePickerCell_finish"), Item::Style::Bordered,
                             [this](plat::BarButtonItem&) { finish(); }),
  });
}

void MicroBlogStartVoteDatePickerCell::cancel() {
  if (!datePicker_) return;
  auto picker = datePicker_;
  auto bar = toolBar_;
  auto modal = modalView_;
  // Held weakly so that a closing sheet does not keep the navigation controller alive. The
  // back-swipe returns only after the views are off.
  std::weak_ptr<plat::NavigationController> nav = navigation();
  plat::View::animate(
      kDuration,
      [picker, bar, modal] {
        modal->setAlpha(0);
        auto p = picker->frame();
        p.origin.y += kRise;
        picker->setFrame(p);
        auto t = bar->frame();
        t.origin.y += kRise;
        bar->setFrame(t);
      },
      [picker, bar, modal, nav](bool) {
        modal->removeFromSuperview();
        picker->removeFromSuperview();
        bar->removeFromSuperview();
        if (auto n = nav.lock())
          if (auto pop = n->interactivePopGestureRecognizer()) pop->setEnabled(true);
      });
}

void MicroBlogStartVoteDatePickerCell::clearDate() {
  // The owner is told first, so date() still gives the old deadline while the block runs; finish()
  // does it the other way round.
  if (didPickDateBlock) didPickDateBlock(std::nullopt);
  cancel();
  setDate(plat::Date{kNoLimitSeconds});
}

void MicroBlogStartVoteDatePickerCell::finish() {
  // The minimum date was set at opening and time has moved on since, so the choice is tested
  // again. A moment already past leaves the row unchanged, tells the owner nothing and only closes
  // the sheet.
  if (datePicker_ && datePicker_->date() > plat::Date::now()) {
    const auto picked = datePicker_->date();
    setDate(picked);
    if (didPickDateBlock) didPickDateBlock(picked);
  }
  cancel();
}

void MicroBlogStartVoteDatePickerCell::layoutSubviews() {
  const auto b = bounds().size;
  const auto title = fitted(*titleLabel_);
  titleLabel_->setFrame({{17, (b.height - title.height) / 2}, title});
  const auto time = fitted(*timeLabel_);
  // After a title 60 wide the time starts at 17 + 60 + 30 = 107.
  timeLabel_->setFrame({{17 + title.width + 30, (b.height - time.height) / 2}, time});
  const auto arrow = rightImageView_->intrinsicContentSize();
  rightImageView_->setFrame({{b.width - 10 - arrow.width, (b.height - arrow.height) / 2}, arrow});
  tapControl_->setFrame({{0, 0}, b});
  placeSeparator(separator_, *this, 0);
}
