/*
 * Shows a vote option as a picture tile with two touch areas: the top right corner acts as the
 * button that chooses the option, and the rest opens the picture in a full-screen browser.
 * touchesBegan decides between them, and the later touch methods follow that decision through
 * tappingCorner_. The cell holds the browser it opened and is its action delegate, so taps and
 * long presses in the browser come back to the cell. Two free functions make the picture address
 * and present the browser.
 */
#include "social/microblog/vote/MicroBlogVoteDetailImageOptionCell.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "platform/net/URLObject.h"
#include "platform/ui/Overlays.h"
#include "platform/ui/PictureSources.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

// Gives an empty string both when the option has no picture id and when no address can be made, so
// callers need only one test.
std::string MicroBlogVotePictureURL(const MicroblogVoteItem& item, std::int64_t size) {
  if (!item.dentry_id || item.dentry_id->empty()) return "";
  return CSDentry::getDownURLWithSession("", *item.dentry_id, "", size).value_or("");
}

// The delegate is passed weakly, so the open browser does not keep its owner alive. The caller
// should keep the returned pointer, as it is needed to close or withdraw the browser later.
std::shared_ptr<QYVMultiPhotoController> MicroBlogVoteOpenPicture(
    const MicroblogVoteItem& item, std::weak_ptr<QYVMultiPhotoControllerActionDelegate> delegate,
    const std::vector<plat::ViewPtr>& sources) {
  // The address as an address: a plain text is no picture to the browser, which would open black
  // with no page to tap.
  auto browser = QYVMultiPhotoController::initWithImage(
      {plat::URLObject::value(MicroBlogVotePictureURL(item, MicroBlogVoteDetailImageOptionCell::kFullSize))},
      {});
  browser->setActionDelegate(std::move(delegate));
  browser->setNavigationBarHidden(true, false);
  if (!sources.empty()) browser->addAnimationViewArray(sources);
  // Over every page, not pushed: a layer that hears its appearance as a page does (its bars, the
  // status bar), withdrawn by its close or with the cell.
  if (auto window = plat::Window::keyWindow()) plat::Overlays::presentController(*window, browser);
  return browser;
}

namespace {
std::shared_ptr<plat::ImageView> decoration(const char* normal, const char* highlighted) {
  auto view = std::make_shared<plat::ImageView>();
  view->setImage(MicroBlogComponentHelper::imageNamed(normal));
  if (highlighted) view->setHighlightedImage(MicroBlogComponentHelper::imageNamed(highlighted));
  // Touches must reach the cell itself, which tells the corner from the picture by position.
  view->setUserInteractionEnabled(false);
  return view;
}
}  // namespace

MicroBlogVoteDetailImageOptionCell::MicroBlogVoteDetailImageOptionCell(plat::Rect frame)
    : plat::Button(frame) {
  optionImageView_ = std::make_shared<plat::ImageView>();
  optionImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  optionImageView_->setClipsToBounds(true);
  optionImageView_->setUserInteractionEnabled(false);
  // The order of adding is the drawing order: picture, mask, title over the mask, corner mark, and
  // the frame image over them all.
  addSubview(optionImageView_);
  maskImageView_ = decoration("social_note_pic_mask", nullptr);
  addSubview(maskImageView_);
  optionTitleLabel_ = std::make_shared<plat::Label>();
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_7")) optionTitleLabel_->setTextColor(*color);
  if (auto font = MicroBlogComponentHelper::fontWithKey("character_5")) optionTitleLabel_->setFont(*font);
  optionTitleLabel_->setTextAlignment(plat::TextAlignment::Center);
  optionTitleLabel_->setNumberOfLines(2);
  optionTitleLabel_->setUserInteractionEnabled(false);
  addSubview(optionTitleLabel_);
  cornerImageView_ = decoration("social_note_pic_individual_normal", "social_note_pic_individual_choose");
  addSubview(cornerImageView_);
  backgroundImageView_ = decoration("social_note_pic_option_normal", "social_note_pic_option_choose");
  addSubview(backgroundImageView_);
}

void MicroBlogVoteDetailImageOptionCell::setItem(MicroblogVoteItem item) {
  item_ = std::move(item);
  optionTitleLabel_->setText(item_.item_text.value_or(""));
  const auto placeholder = MicroBlogComponentHelper::imageNamed("microblog_image_default");
  const auto url = MicroBlogVotePictureURL(item_, kThumbSize);
  // With no address there is nothing to load, so the placeholder is shown directly and takes the
  // place of an earlier item's picture.
  if (url.empty()) {
    plat::PictureSources::showPlaceholder(*optionImageView_, placeholder);
  } else {
    plat::setImageWithURL(optionImageView_, url, placeholder);
  }
  setNeedsLayout();
}

// Exchanges the images for both states of the corner mark but leaves its highlighted flag alone,
// so a chosen option stays marked as chosen.
void MicroBlogVoteDetailImageOptionCell::setIsMutiOption(bool on) {
  isMutiOption_ = on;
  cornerImageView_->setImage(MicroBlogComponentHelper::imageNamed(on ? "social_note_pic_tick_normal"
                                                                     : "social_note_pic_individual_normal"));
  cornerImageView_->setHighlightedImage(MicroBlogComponentHelper::imageNamed(
      on ? "social_note_pic_tick_choose" : "social_note_pic_individual_choose"));
}

// The decorations are separate image views that the button does not know about, so their chosen
// look is switched here through the highlighted flag.
void MicroBlogVoteDetailImageOptionCell::setSelected(bool selected) {
  plat::Button::setSelected(selected);
  backgroundImageView_->setHighlighted(selected);
  cornerImageView_->setHighlighted(selected);
}

void MicroBlogVoteDetailImageOptionCell::layoutSubviews() {
  plat::Button::layoutSubviews();
  const auto b = bounds().size;
  optionImageView_->setFrame({{3, 3}, {std::max(0.0, b.width - 6), std::max(0.0, b.height - 6)}});
  const auto title = optionTitleLabel_->sizeThatFits({std::max(0.0, b.width - 12), 0});
  // The title is measured first and set 6 above the lower edge. In a cell 100 high with a title 30
  // high, the title starts at 64 and the mask behind it runs from 58 down to 100.
  const double titleTop = b.height - 6 - title.height;
  optionTitleLabel_->setFrame({{6, titleTop}, {std::max(0.0, b.width - 12), title.height}});
  maskImageView_->setFrame({{0, titleTop - 6}, {b.width, b.height - titleTop + 6}});
  const auto corner = cornerImageView_->intrinsicContentSize();
  cornerImageView_->setFrame({{b.width - corner.width, 0}, corner});
  backgroundImageView_->setFrame({{0, 0}, b});
}

void MicroBlogVoteDetailImageOptionCell::touchesBegan(const plat::TouchSet& touches,
                                                      const plat::Event& event) {
  if (touches.empty()) return;
  const auto at = (*touches.begin())->locationInView(this);
  // The distance is taken from the right edge: in a cell 100 wide, a touch at x = 90 is 10 away
  // from it. Both distances must be below kCornerSide.
  tappingCorner_ = at.y < kCornerSide && bounds().size.width - at.x < kCornerSide;
  if (tappingCorner_) {
    plat::Button::touchesBegan(touches, event);
  } else {
    // Opens as soon as the finger comes down. The button is not told of this touch, so looking at
    // the picture does not choose the option.
    openBrowser();
  }
}

void MicroBlogVoteDetailImageOptionCell::touchesMoved(const plat::TouchSet& touches,
                                                      const plat::Event& event) {
  // The button sees a touch from start to finish or not at all, even if the finger later enters or
  // leaves the corner.
  if (tappingCorner_) plat::Button::touchesMoved(touches, event);
}

void MicroBlogVoteDetailImageOptionCell::touchesEnded(const plat::TouchSet& touches,
                                                      const plat::Event& event) {
  if (tappingCorner_) plat::Button::touchesEnded(touches, event);
  // Cleared after the button has had its call, so the next touch is judged afresh.
  tappingCorner_ = false;
}

void MicroBlogVoteDetailImageOptionCell::touchesCancelled(const plat::TouchSet& touches,
                                                          const plat::Event& event) {
  if (tappingCorner_) plat::Button::touchesCancelled(touches, event);
  tappingCorner_ = false;
}

MicroBlogVoteDetailImageOptionCell::~MicroBlogVoteDetailImageOptionCell() {
  // The browser lies over every page rather than inside the cell, so it would otherwise stay on
  // screen after the cell is gone.
  if (multiPhotoController_) plat::Overlays::withdraw(*multiPhotoController_);
}

void MicroBlogVoteDetailImageOptionCell::openBrowser() {
  auto self = std::dynamic_pointer_cast<MicroBlogVoteDetailImageOptionCell>(shared_from_this());
  // The option's picture view goes along as the source view for the browser's animation.
  multiPhotoController_ = MicroBlogVoteOpenPicture(item_, self, {optionImageView_});
}

void MicroBlogVoteDetailImageOptionCell::closeQYVMultiPhotoController(QYVMultiPhotoController& browser) {
  plat::Overlays::withdraw(browser);
}

// Asks the browser to close itself; the layer is taken down in closeQYVMultiPhotoController.
void MicroBlogVoteDetailImageOptionCell::singleClickForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->close();
}

void MicroBlogVoteDetailImageOptionCell::longPressForQYVMultiPhotoController(long) {
  if (multiPhotoController_) multiPhotoController_->defaultLongPressHandle();
}
