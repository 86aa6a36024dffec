/*
 * Fills a horizontal strip with entry buttons and passes taps on to the delegate.
 * redrawViewWithArray sets the band's height and then rebuilds the buttons, which take their
 * height from the band. refreshViewWithItemInfo changes only the unread marks of existing buttons.
 * A tap runs from the button's target through onClickItemView, which hands over the entry the
 * button was drawn with.
 */
#include "social/microblog/square/MicroblogFourInOneView.h"

#include <algorithm>

#include "platform/ui/Screen.h"

MicroblogFourInOneView::MicroblogFourInOneView(plat::Rect frame) : plat::ScrollView(frame) {
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleSize);
  setShowsHorizontalScrollIndicator(false);
  setBounces(true);
  setContentSize(frame.size);
  setScrollsToTop(false);
  bgView_ = std::make_shared<plat::View>(plat::Rect{0, 0, frame.size.width, frame.size.height - 10});
  bgView_->setBackgroundColor(plat::Color::white(1));
  bgView_->setAutoresizingMask(plat::kFlexibleSize);
  addSubview(bgView_);
}

void MicroblogFourInOneView::redrawViewWithArray(const std::vector<MicroblogSquareCategoryItemInfo>& items,
                                                 bool isHaveAD) {
  const plat::Size size = frame().size;
  // This has to come before the drawing, which reads the band's height: a strip 110 high with
  // advertisements gives buttons of 100, without them 110.
  bgView_->setFrame({0, 0, size.width, isHaveAD ? size.height - 10 : size.height});
  drawFourInOneViewWithArray(items);
}

void MicroblogFourInOneView::drawFourInOneViewWithArray(
    const std::vector<MicroblogSquareCategoryItemInfo>& items) {
  // The list is copied so that removing views does not disturb the loop.
  const auto subviews = bgView_->subviews();
  for (const auto& view : subviews)
    view->removeFromSuperview();
  itemViewArray_.clear();
  // On a screen 375 wide each button takes 125. Four entries make the content 500 wide, so it
  // scrolls; two make 250, and the band is still widened to the strip's own width so that no bare
  // area shows beside them.
  const double third = plat::Screen::main().bounds().size.width / 3;
  // The band takes its width before the buttons go on it, so its resizing never widens them.
  const double contentWidth = third * static_cast<double>(items.size());
  plat::Rect band = bgView_->frame();
  band.size.width = std::max(contentWidth, frame().size.width);
  bgView_->setFrame(band);
  // Needs the strip to be owned by a shared pointer already, so drawing cannot be done from the
  // constructor.
  const auto self = std::static_pointer_cast<MicroblogFourInOneView>(plat::Object::shared_from_this());
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto button = std::make_shared<MicroblogFourInOneItemView>(
        plat::Rect{static_cast<double>(i) * third, 0, third, bgView_->frame().size.height});
    button->drawFourInOneItemViewWithItemInfo(items[i]);
    // The handler is stored in the button, so holding the button strongly there would keep it
    // alive through itself.
    std::weak_ptr<MicroblogFourInOneItemView> weakButton = button;
    button->addTarget(
        [weakStrip = std::weak_ptr<MicroblogFourInOneView>(self), weakButton](plat::Control&) {
          const auto strip = weakStrip.lock();
          const auto tapped = weakButton.lock();
          if (strip && tapped) strip->onClickItemView(*tapped);
        },
        plat::kTouchUpInside);
    bgView_->addSubview(button);
    itemViewArray_.push_back(button);
  }
  // Uses the buttons' total width, not the band's, so with no entries the content width is 0.
  setContentSize({contentWidth, frame().size.height});
}

void MicroblogFourInOneView::refreshViewWithItemInfo(const MicroblogSquareCategoryItemInfo& info) {
  // Goes on after a match, so buttons sharing an id are all updated. The entry kept in each stays
  // as drawn, and a later tap still reports that one.
  for (const auto& button : itemViewArray_)
    if (button->pageItemInfo() && button->pageItemInfo()->uuid == info.uuid) button->refreshItemView(info);
}

void MicroblogFourInOneView::onClickItemView(const MicroblogFourInOneItemView& view) {
  const auto delegate = itemDelegate_.lock();
  if (delegate && view.pageItemInfo()) delegate->onClickItemViewToJump(*view.pageItemInfo());
}
