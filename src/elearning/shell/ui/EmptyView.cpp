/*
 * Shows an image over two labels inside one centre block, on a white background. The constructor
 * gives the parts provisional places, and setEmptyImg then stacks the labels under the image
 * according to its size. A later size change moves the block and widens the labels but keeps the
 * vertical places inside the block, so neither step undoes the other.
 */
#include "elearning/shell/ui/EmptyView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/FailureSaidInPlace.h"
#include "platform/ui/Font.h"

namespace {

void bringToFront(plat::View& view) {
  // A view without a superview has no order to change and is left alone.
  if (auto parent = view.superview())
    parent->bringSubviewToFront(std::static_pointer_cast<plat::View>(view.shared_from_this()));
}

}  // namespace

EmptyView::EmptyView(plat::Rect frame) : plat::View(frame) {
  const plat::Size size = bounds().size;
  setBackgroundColor(plat::Color::whiteColor());
  centerView_ = std::make_shared<plat::View>(plat::Rect{{0, 0}, {size.width, 100}});
  centerView_->setCenter({size.width / 2, size.height / 3});
  centerView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(centerView_);

  emptyImgView_ = std::make_shared<plat::ImageView>();
  emptyImgView_->setCenter({size.width / 2, 10});
  emptyImgView_->setBackgroundColor(plat::Color::clearColor());
  centerView_->addSubview(emptyImgView_);

  textLab_ = std::make_shared<plat::Label>(plat::Rect{{0, -80}, {size.width, 52}}, std::string(kDefaultText));
  textLab_->setNumberOfLines(0);
  textLab_->setTextColor(plat::Color::white(51 / 255.0));
  textLab_->setTextAlignment(plat::TextAlignment::Center);
  textLab_->setFont(plat::Font::systemFont(17));
  textLab_->setBackgroundColor(plat::Color::clearColor());
  centerView_->addSubview(textLab_);

  subTextLab_ = std::make_shared<plat::Label>(plat::Rect{{0, 0}, {size.width, 42}});
  subTextLab_->setNumberOfLines(0);
  subTextLab_->setTextColor(plat::Color::white(129 / 255.0));
  subTextLab_->setTextAlignment(plat::TextAlignment::Center);
  subTextLab_->setFont(plat::Font::systemFont(15));
  subTextLab_->setBackgroundColor(plat::Color::clearColor());
  centerView_->addSubview(subTextLab_);
}

void EmptyView::setEmptyImg(const std::string& imageName, const std::string& text,
                            const std::string& subText) {
  const plat::Image image = imageFrombundle(imageName);
  emptyImgView_->setImage(image);
  textLab_->setText(text);
  subTextLab_->setText(subText);
  // Centred in the block that holds them, which stands in the middle of the view however wide
  // the view has become since it was made.
  const double width = centerView_->bounds().size.width;
  emptyImgView_->setSize({image.width(), image.height()});
  // The block is 100 high, so the image's centre is at 10. An image 80 high then ends at 50, which
  // puts the text's centre at 70 and the sub-text's at 95.
  emptyImgView_->setCenter({width / 2, centerView_->bounds().size.height / 2 - 40});
  const double imageBottom = emptyImgView_->frame().y() + emptyImgView_->frame().size.height;
  textLab_->setCenter({width / 2, imageBottom + 20});
  subTextLab_->setCenter({width / 2, imageBottom + 45});
}

void EmptyView::setEmptyImg(const std::string& imageName, const std::string& text) {
  setEmptyImg(imageName, text, "");
}

void EmptyView::saysALoadFailed(bool failed) {
  // Saying needs a shared pointer to this view, so the view must already be owned by one: a call
  // from the constructor would fail.
  if (failed)
    plat::FailureSaidInPlace::say(std::static_pointer_cast<plat::View>(shared_from_this()));
  else
    plat::FailureSaidInPlace::stopSaying(*this);
}

void EmptyView::setHidden(bool hidden) {
  if (!hidden) bringToFront(*this);
  // The qualified name reaches the base setter; an unqualified call would come back here without
  // end.
  plat::View::setHidden(hidden);
}

void EmptyView::boundsSizeDidChange(plat::Size oldSize) {
  plat::View::boundsSizeDidChange(oldSize);
  // A size change can arrive before the constructor has made the block.
  if (!centerView_) return;
  // Its words span the view's width, whatever width it was made at: centred in it, not in the
  // width it first had.
  const double width = bounds().size.width;
  centerView_->setFrame({{0, centerView_->frame().y()}, {width, centerView_->frame().size.height}});
  centerView_->setCenter({width / 2, bounds().size.height / 2});
  for (const auto& label : {textLab_, subTextLab_}) {
    // Setting a wider frame from the same origin shifts the centre, so the old middle is kept for
    // its height. Going from 320 to 375 wide puts the centre at x 187.5 with y unchanged.
    const plat::Point middle = label->center();
    label->setFrame({label->frame().origin, {width, label->frame().size.height}});
    label->setCenter({width / 2, middle.y});
  }
  emptyImgView_->setCenter({width / 2, emptyImgView_->center().y});
}
