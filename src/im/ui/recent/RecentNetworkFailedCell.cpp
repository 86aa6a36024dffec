/*
 * Lays out a fixed-height bar, as wide as the screen, and reports taps on it. A cell has to come
 * from initWithStyle, because build() needs a shared_ptr to the cell already in place. A tap goes
 * from the button to backgroundButtonClick and on to the delegate; if the delegate is gone, it is
 * dropped.
 */
#include "im/ui/recent/RecentNetworkFailedCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

// Construction and build() are separate steps because build() calls shared_from_this(), which
// fails inside a constructor.
std::shared_ptr<RecentNetworkFailedCell> RecentNetworkFailedCell::initWithStyle(Style style,
                                                                                std::string reuseIdentifier) {
  auto cell = std::make_shared<RecentNetworkFailedCell>(style, std::move(reuseIdentifier));
  cell->build();
  return cell;
}

RecentNetworkFailedCell::RecentNetworkFailedCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void RecentNetworkFailedCell::build() {
  const double w = plat::Screen::main().bounds().size.width;
  setFrame({0, 0, w, kHeight});
  const auto content = contentView();
  content->setFrame({0, 0, w, kHeight});
  auto background = std::make_shared<plat::ImageView>(plat::Rect{0, 0, w, kHeight});
  background->setImage(IMBundleManager::imageNamed("chat_net_fail_bg.png"));
  // Centred vertically: (44 - 20) / 2 puts it 12 from the top. The label then starts at 13 + 20 +
  // 10 = 43.
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{13, (kHeight - 20) / 2, 20, 20});
  icon->setImage(IMBundleManager::imageNamed("chat_chatinterface_icon_send.png"));
  label_ = std::make_shared<plat::Label>(plat::Rect{13 + 20 + 10, 0, 240, kHeight});
  label_->setBackgroundColor(plat::Color::clearColor());
  label_->setFont(plat::Font::systemFont(15));
  label_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  label_->setTextAlignment(plat::TextAlignment::Left);
  label_->setText(IMBundleManager::localizedText("RecentNetworkFailedCell_net_abnormal_check_net_set"));
  button_ = std::make_shared<plat::Button>(plat::Rect{0, 0, w, kHeight});
  button_->setBackgroundColor(plat::Color::clearColor());
  button_->setImage(IMBundleManager::imageNamed("chat_net_fail_arrow.png"), plat::kStateNormal);
  button_->setImage(IMBundleManager::imageNamed("chat_net_fail_arrow_selected.png"), plat::kStateHighlighted);
  // Leaves the arrow a box near the right edge: at w = 375 the left inset is 334 and the right 20,
  // so 21 wide and 22 high.
  button_->setImageEdgeInsets({11, w - 41, 11, 20});
  // The cell owns the button and the button owns this closure; a strong pointer would keep all of
  // them alive.
  std::weak_ptr<RecentNetworkFailedCell> weak =
      std::static_pointer_cast<RecentNetworkFailedCell>(shared_from_this());
  button_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->backgroundButtonClick();
      },
      plat::kTouchUpInside);
  // The order is the stacking order: the clear button goes last, so it covers the whole bar and
  // takes taps over the icon and text too.
  content->addSubview(background);
  content->addSubview(icon);
  content->addSubview(label_);
  content->addSubview(button_);
}

void RecentNetworkFailedCell::backgroundButtonClick() {
  if (const auto delegate = delegate_.lock()) delegate->networkFailedCellClick();
}
