/*
 * Lays out two equal halves split by hairlines and gives both buttons the same notice as their tap
 * action. The constructor builds and places the views, while initWithFrame adds the tap handlers
 * afterwards, so bars should be made through it.
 */
#include "social/me/ui/MeBottonView.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "social/me/ui/MeComponentCommon.h"

std::shared_ptr<MeBottonView> MeBottonView::initWithFrame(plat::Rect frame) {
  auto bar = std::make_shared<MeBottonView>(frame);
  // A bar built straight through the constructor has no handlers. The lambda captures nothing,
  // because showBuilding is static, so the buttons hold no reference back to the bar.
  for (const auto& button : {bar->addFriendButton_, bar->chatButton_})
    button->addTarget([](plat::Control&) { showBuilding(); }, plat::kTouchUpInside);
  return bar;
}

MeBottonView::MeBottonView(plat::Rect frame)
    : plat::View(frame),
      addFriendButton_(plat::Button::withType(plat::Button::Type::Custom)),
      chatButton_(plat::Button::withType(plat::Button::Type::Custom)),
      horizontalLine_(std::make_shared<plat::ImageView>()),
      verticalLine_(std::make_shared<plat::ImageView>()) {
  const double W = frame.size.width;
  const double H = frame.size.height;
  setBackgroundColor(MeComponentCommon::colorWithKey("me_bottomview_bg_color"));
  const auto line = MeComponentCommon::colorWithKey("me_bottomview_line_color");
  horizontalLine_->setFrame({0, 0, W, 1});
  horizontalLine_->setBackgroundColor(line);
  verticalLine_->setFrame({W / 2, 0, 1, H});
  verticalLine_->setBackgroundColor(line);
  addFriendButton_->setFrame({0, 0, W / 2 - 1, H});
  addFriendButton_->setTitle(MeComponentCommon::localizedString("MeBottomView_AddFriend_Button_Title"));
  chatButton_->setFrame({W / 2, 0, W / 2, H});
  chatButton_->setTitle(MeComponentCommon::localizedString("MeBottomView_Chat_Button_Title"));
  const auto title = MeComponentCommon::colorWithKey("me_bottomview_button_title_color");
  for (const auto& button : {addFriendButton_, chatButton_}) {
    button->setBackgroundColor(plat::Color::clearColor());
    button->setTitleColor(title.value_or(plat::Color::blackColor()));
    button->titleLabel()->setFont(plat::Font::systemFont(18));
    addSubview(button);
  }
  // Added after the buttons so that the lines are drawn over them; the vertical one overlaps the
  // chat button's first point.
  addSubview(horizontalLine_);
  addSubview(verticalLine_);
}

void MeBottonView::showBuilding() {
  std::make_shared<plat::AlertView>("", MeComponentCommon::localizedString("Me_Common_Building"),
                                    MeComponentCommon::localizedString("Me_Common_YES"))
      ->show();
}
