/*
 * Turns a list of option groups into a box of buttons and reports presses to a weakly held
 * delegate. initWithTitle stores the data and then calls build, which creates one row per group,
 * encodes each button's position in its tag and files the button in buttons_. optionPressed
 * decodes the tag to find the row again, so the tag scheme and the order of buttons_ have to stay
 * in step. The chosen options live in the buttons' selected state; dataArr_ is not updated by a
 * press.
 */
#include "elearning/video/View/VMOptionSelectView.h"

#include <algorithm>

#include "container/KQPWendel.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/video/View/VMDialogSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace {

const plat::Color kOrange = plat::Color::rgb255(0xF6, 0x71, 0x0F);

}  // namespace

VMOptionSelectView::VMOptionSelectView(plat::Rect frame) : plat::View(frame) {}

std::shared_ptr<VMOptionSelectView> VMOptionSelectView::initWithTitle(
    const std::string& title, plat::Value dataArr,
    const std::shared_ptr<VMOptionSelectViewDelegate>& delegate) {
  // The longer side becomes the width whichever way the screen is turned: 390 by 844 gives a panel
  // of 844 by 390.
  const auto screen = plat::Screen::main().bounds().size;
  auto panel = std::make_shared<VMOptionSelectView>(
      plat::Rect{{0, 0}, {std::max(screen.width, screen.height), std::min(screen.width, screen.height)}});
  panel->title_ = title;
  panel->dataArr_ = std::move(dataArr);
  panel->delegate_ = delegate;
  // build reads title_ and dataArr_ and calls shared_from_this, so it runs after the fields are
  // set and on a panel already owned by a shared_ptr.
  panel->build();
  return panel;
}

void VMOptionSelectView::build() {
  setBackgroundColor(plat::Color::rgb255(0, 0, 0, 0.5));
  setUserInteractionEnabled(true);
  const auto size = frame().size;
  // The box is centred and then raised by 24: on an 844 by 390 panel it sits at x 222 and y 105 -
  // 24 = 81.
  auto box = std::make_shared<plat::ImageView>(
      plat::Rect{{(size.width - 400) / 2, (size.height - 180) / 2 - 24}, {400, 180}});
  box->setImage(VMDialogSupport::stretchedAtCentre(imageFrombundle("video_answer_bg.png")));
  box->setUserInteractionEnabled(true);
  addSubview(box);

  auto titleLabel = std::make_shared<plat::Label>(plat::Rect{{20, 0}, {320, 34}}, title_);
  titleLabel->setTextColor(kOrange);
  titleLabel->setFont(plat::Font::systemFont(16));
  box->addSubview(titleLabel);
  closeButton_ = VMButton::initWithFrame({{356, 0}, {40, 34}}, imageFrombundle("video_hover1.png"));
  closeButton_->setImage(imageFrombundle("video_answer_close_hover.png"));
  // The buttons are owned by the panel, so their actions capture it weakly; a strong capture would
  // form a cycle and the panel would not be freed.
  std::weak_ptr<VMOptionSelectView> weakMe = std::static_pointer_cast<VMOptionSelectView>(shared_from_this());
  closeButton_->addTarget(
      [weakMe](plat::Control&) {
        if (const auto me = weakMe.lock()) me->closePressed();
      },
      plat::kTouchUpInside);
  box->addSubview(closeButton_);
  auto line = std::make_shared<plat::View>(plat::Rect{{0, 32}, {400, 2}});
  line->setBackgroundColor(kOrange);
  box->addSubview(line);

  const auto& groups = dataArr_;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // Rows start below the 34-point title and are 36 apart: 34, 70, 106, 142. Four rows end at
    // 178, just inside the 180-point box.
    const double y = 34 + 36.0 * static_cast<double>(g);
    auto groupLabel =
        std::make_shared<plat::Label>(plat::Rect{{20, y}, {80, 36}}, groups[g]["optionTitle"].stringValue());
    groupLabel->setTextColor(plat::Color::whiteColor());
    groupLabel->setFont(plat::Font::systemFont(14));
    box->addSubview(groupLabel);
    const auto& options = groups[g]["optionValueArr"];
    const auto selected = groups[g]["optionSelect"].integerValue();
    std::vector<std::shared_ptr<plat::Button>> row;
    for (std::size_t j = 0; j < options.size(); ++j) {
      // Options start at x 100, after the group label, in steps of 75 with a width of 55. The
      // fourth spans 325 to 380 in the 400-point box.
      auto option =
          std::make_shared<plat::Button>(plat::Rect{{100 + 75.0 * static_cast<double>(j), y}, {55, 36}});
      option->setTitle(options[j].stringValue());
      option->setTitleColor(plat::Color::whiteColor());
      option->setTitleColor(plat::Color::grayColor(), plat::kStateDisabled);
      option->setTitleColor(kOrange, plat::kStateSelected);
      option->titleLabel()->setFont(plat::Font::systemFont(14));
      // An optionSelect that matches no position leaves the whole group unselected.
      option->setSelected(static_cast<long long>(j) == selected);
      // Group 1, option 2 gets 100 * 2 + 2 = 202. A group must stay below 100 options, or its tags
      // would run into those of the next group.
      option->setTag(kGroupTagStep * static_cast<long>(g + 1) + static_cast<long>(j));
      option->addTarget(
          [weakMe](plat::Control& sender) {
            if (const auto me = weakMe.lock()) me->optionPressed(sender);
          },
          plat::kTouchUpInside);
      box->addSubview(option);
      row.push_back(option);
    }
    // Pushed even when a group has no options, so that the position in buttons_ equals the group
    // number decoded from a tag.
    buttons_.push_back(std::move(row));
  }
}

void VMOptionSelectView::optionPressed(plat::Control& sender) {
  // Reverses the tag scheme of build: 202 / 100 - 1 is group 1 and 202 % 100 is option 2. A tag
  // from 0 to 99 gives group -1 and is turned away below.
  const long group = sender.tag() / kGroupTagStep - 1;
  const long option = sender.tag() % kGroupTagStep;
  if (group < 0 || static_cast<std::size_t>(group) >= buttons_.size()) return;
  // The whole row is cleared before the sender is selected; the other way round, the pressed
  // button would lose its mark too. Pressing the selected option again leaves it selected and
  // still notifies the delegate.
  for (const auto& button : buttons_[static_cast<std::size_t>(group)])
    button->setSelected(false);
  sender.setSelected(true);
  if (const auto delegate = delegate_.lock())
    delegate->VMOptionSelectViewSelectIndexPath(*this, plat::IndexPath::forRow(option, group));
}

void VMOptionSelectView::closePressed() {
  // parentType_ starts at 0 and is set through its setter after the panel is built. Values other
  // than 1, 2 and 3 give no name, and the event is then skipped.
  const char* name = parentType_ == 3   ? "EL_career_learn2_set_cancel"
                     : parentType_ == 2 ? "EL_train_learn2_set_cancel"
                     : parentType_ == 1 ? "EL_pulic_learn2_set_cancel"
                                        : nullptr;
  if (name)
    KQPWendel::instance()->triggerEvent(
        plat::Value(), "wendel_data_analytics_event",
        plat::Value::dictionary(
            {{"operate_name", plat::Value(name)}, {"operate_param", plat::Value("退出设置")}}));
  // The delegate may let go of the panel during the callback. This reference keeps it alive until
  // removeFromSuperview below has finished.
  const auto keep = shared_from_this();
  if (const auto delegate = delegate_.lock())
    delegate->VMOptionSelectViewSelectIndexPath(*this, plat::IndexPath::forRow(-1, -1));
  removeFromSuperview();
}
