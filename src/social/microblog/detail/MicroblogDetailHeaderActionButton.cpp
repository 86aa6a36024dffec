/*
 * Composes a tab from a right-aligned title, a left-aligned count and an underline.
 * drawButtonWithTitle measures both texts and records in countWidth_ whether the count must
 * shrink, and layoutSubviews turns that into frames. refreshButton handles the selected look
 * separately and leaves the frames alone.
 */
#include "social/microblog/detail/MicroblogDetailHeaderActionButton.h"

#include "platform/ui/TextMetrics.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"

namespace {

constexpr double kFallbackSize = 14;

// Width of the text on a single line with no width limit, so a long title reports its full length.
double oneLineWidth(const std::string& text, const plat::Font& font) {
  return plat::TextMetrics::sizeOf(
             plat::TextMetrics::layout(text, font, 0, 1, plat::LineBreakMode::TruncateTail))
      .width;
}

}  // namespace

MicroblogDetailHeaderActionButton::MicroblogDetailHeaderActionButton(plat::Rect frame) : plat::Button(frame) {
  initSubViews();
}

void MicroblogDetailHeaderActionButton::initSubViews() {
  setBackgroundColor(plat::Color::clearColor());
  content_ = std::make_shared<plat::View>();
  // The labels' container takes no touches, so taps land on the button itself.
  content_->setUserInteractionEnabled(false);
  addSubview(content_);
  countLabel_ = std::make_shared<plat::Label>();
  countLabel_->setBackgroundColor(plat::Color::clearColor());
  countLabel_->setTextAlignment(plat::TextAlignment::Left);
  countLabel_->setFont(mb_detail::font("character_5", kFallbackSize));
  countLabel_->setTextColor(mb_detail::color("color_4", plat::Color::grayColor()));
  content_->addSubview(countLabel_);
  actTitleLabel_ = std::make_shared<plat::Label>();
  actTitleLabel_->setBackgroundColor(plat::Color::clearColor());
  actTitleLabel_->setTextAlignment(plat::TextAlignment::Right);
  actTitleLabel_->setFont(mb_detail::font("character_5", kFallbackSize));
  actTitleLabel_->setTextColor(mb_detail::color("color_4", plat::Color::grayColor()));
  content_->addSubview(actTitleLabel_);
  lineImageView_ = std::make_shared<plat::ImageView>();
  lineImageView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(lineImageView_);
  setNeedsLayout();
}

void MicroblogDetailHeaderActionButton::layoutSubviews() {
  // The base class lays out first; the frames of this class's own subviews follow.
  plat::Button::layoutSubviews();
  const auto size = bounds().size;
  content_->setFrame({0, 0, size.width, size.height});
  // Without a recorded width the texts meet near the middle. In a 102-point tab the count is 51 -
  // 5 = 46 wide from x 56, and the title takes 0 to 51. With a recorded 20 the count starts at 82
  // and the title gets 77.
  const double countWidth = countWidth_.value_or(size.width / 2 - kGap);
  countLabel_->setFrame({size.width - countWidth, 0, countWidth, size.height});
  actTitleLabel_->setFrame({0, 0, std::max(0.0, size.width - countWidth - kGap), size.height});
  lineImageView_->setFrame({0, size.height - 0.5, size.width, 0.5});
}

// The frame must be set beforehand, since the decision depends on the current width. The count
// text is set before it is measured because the measurement reads it back from the label.
void MicroblogDetailHeaderActionButton::drawButtonWithTitle(const std::string& title, std::uint32_t count) {
  actTitleLabel_->setText(title);
  countLabel_->setText(MicroBlogCommonMethods::countConversion(count));
  const double width = bounds().size.width;
  const double titleWidth = oneLineWidth(title, actTitleLabel_->font());
  const double countWidth = oneLineWidth(countLabel_->text(), countLabel_->font());
  // The count shrinks to its text when both texts and the gap do not fit, or when the title alone
  // fills half the tab: at width 102, a title of 51 or more.
  if (titleWidth + countWidth + kGap > width || titleWidth >= width / 2)
    countWidth_ = countWidth;
  else
    countWidth_.reset();
  setNeedsLayout();
  layoutIfNeeded();
}

// Only the title and the underline change; the count looks the same in both states.
void MicroblogDetailHeaderActionButton::refreshButton(bool selected) {
  selected_ = selected;
  if (selected) {
    actTitleLabel_->setFont(mb_detail::font("character_13", kFallbackSize));
    actTitleLabel_->setTextColor(mb_detail::color("color_1", plat::Color::blackColor()));
    lineImageView_->setBackgroundColor(mb_detail::color("color_3", plat::Color::blueColor()));
  } else {
    actTitleLabel_->setFont(mb_detail::font("character_5", kFallbackSize));
    actTitleLabel_->setTextColor(mb_detail::color("color_4", plat::Color::grayColor()));
    lineImageView_->setBackgroundColor(plat::Color::clearColor());
  }
}
