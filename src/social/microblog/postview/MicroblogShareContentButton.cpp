/*
 * Shows a shared item as a button with an icon, up to two lines of text and an optional source
 * line below. The constructor builds the subviews once; drawShareContentButton fills and places
 * them for a post, and can be repeated for another. getShareContentButtonHeight repeats the same
 * layout sums, so the two must change together. A touch hands the last drawn post to the weak
 * delegate.
 */
#include "social/microblog/postview/MicroblogShareContentButton.h"

#include "contentservice/CSDentry.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {
plat::Font skinFont(const char* key, double fallback) {
  return MicroBlogComponentHelper::fontWithKey(key).value_or(plat::Font::systemFont(fallback));
}
// The font level is added directly as points, so one level makes the icon one point larger.
double fontStep() {
  return static_cast<double>(FONT_LEVEL_INDEX());
}
}  // namespace

MicroblogShareContentButton::MicroblogShareContentButton(plat::Rect frame)
    : plat::Button(frame),
      shareIconImageView_(std::make_shared<plat::ImageView>()),
      shareContentLabel_(std::make_shared<plat::Label>()),
      shareFromLabel_(std::make_shared<plat::Label>()) {
  // The 5-point edges keep their shape while the middle stretches to the button's size.
  setBackgroundImage(MicroBlogComponentHelper::imageNamed(kBackgroundImage)
                         .resizableImage({5, 5, 5, 5}, plat::Image::ResizingMode::Stretch));
  shareIconImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  shareIconImageView_->setClipsToBounds(true);
  shareContentLabel_->setTextAlignment(plat::TextAlignment::Left);
  shareContentLabel_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  shareContentLabel_->setNumberOfLines(2);
  shareContentLabel_->setTextColor(plat::Color::blackColor());
  shareContentLabel_->setBackgroundColor(plat::Color::clearColor());
  shareFromLabel_->setBackgroundColor(plat::Color::clearColor());
  shareFromLabel_->setTextAlignment(plat::TextAlignment::Left);
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_4")) shareFromLabel_->setTextColor(*color);
  resetFonts();
  addSubview(shareIconImageView_);
  addSubview(shareContentLabel_);
  addSubview(shareFromLabel_);
  addTarget([this](plat::Control&) { onClickShareView(); }, plat::kTouchUpInside);
}

void MicroblogShareContentButton::resetFonts() {
  shareContentLabel_->setFont(skinFont("character_13", 15));
  shareFromLabel_->setFont(skinFont("character_8", 12));
}

double MicroblogShareContentButton::getShareContentButtonHeight(const UIMicroblogInfo& post) {
  // The source line's height depends on the current font, so fonts are refreshed before measuring,
  // which also changes the labels.
  resetFonts();
  // Without a source, 20 is the 10-point space above and below the icon. With a 12-point source
  // font and font step 2, the height is 2 + 60 + 34 = 96.
  const double source = post.shareFrom.empty() ? 20 : shareFromLabel_->font().pointSize() + 22;
  return fontStep() + 60 + source;
}

void MicroblogShareContentButton::drawShareContentButton(const std::shared_ptr<UIMicroblogInfo>& post) {
  uiMicroblog_ = post;
  resetFonts();
  const double side = fontStep() + 60;
  shareIconImageView_->setFrame({10, 10, side, side});
  const auto placeholder = MicroBlogComponentHelper::imageNamed(kIconPlaceholder);
  // A null post or a missing address ends up as an empty address with the placeholder.
  const auto address =
      post ? CSDentry::getDownURLWithSession("", post->iconString, "", kIconSize) : std::nullopt;
  plat::setImageWithURL(shareIconImageView_, address.value_or(""), placeholder,
                        plat::WebImageManager::kRetryFailed);
  const double iconRight = shareIconImageView_->frame().maxX();
  const double width = frame().width();
  // In a 300-point button at font step 0, the icon ends at 70 and the text runs from 80 to 290.
  // The button's frame must therefore be set before drawing.
  shareContentLabel_->setFrame({iconRight + 10, 10, width - iconRight - 20, side});
  shareContentLabel_->setText(post ? post->shareContent : "");
  if (post && !post->shareFrom.empty()) {
    shareFromLabel_->setFrame({10, shareIconImageView_->frame().maxY() + 5, width - 20,
                               shareFromLabel_->font().pointSize() + fontStep()});
    shareFromLabel_->setText(MicroBlogComponentHelper::sourceTitle(post->shareFrom));
  } else {
    // The label is reused between posts, so an earlier source has to be cleared here.
    shareFromLabel_->setFrame({});
    shareFromLabel_->setText("");
  }
}

void MicroblogShareContentButton::onClickShareView() {
  if (auto listener = shareDelegate.lock()) listener->onClickShareButtonView(uiMicroblog_);
}
