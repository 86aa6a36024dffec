/*
 * Lays a stretchable card image under the cell's content, as wide as the screen and with height 0
 * until a layout sets one.
 */
#include "social/microblog/common/MicroBlogBaseTableViewCell.h"

#include "platform/ui/Screen.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

void MicroBlogBaseTableViewCell::initSubView() {
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  microBlogBbView_ = std::make_shared<plat::ImageView>();
  microBlogBbView_->setFrame(plat::Rect{0, kCardTop, plat::Screen::main().bounds().size.width, 0});
  microBlogBbView_->setUserInteractionEnabled(true);
  microBlogBbView_->setBackgroundColor(plat::Color::clearColor());
  // The 26 top, 50 bottom and 5 side insets stay undistorted while the middle stretches.
  microBlogBbView_->setImage(
      MicroBlogComponentHelper::imageNamed(kCardImage)
          .resizableImage(plat::Image::EdgeInsets{26, 5, 50, 5}, plat::Image::ResizingMode::Stretch));
  addSubview(microBlogBbView_);
}
