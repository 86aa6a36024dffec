/*
 * Builds one recommendation cell completely in its constructor: picture on top, title below it,
 * then a learner figure with the count. The positions are computed from the main screen's width,
 * so the frame passed in places the cell but does not scale its content. Afterwards the touch
 * handlers change nothing but the picture's opacity, and they pass each event on to the base view.
 */
#include "elearning/catalogue/banner/HorizontalItem.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/WebCacheImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr long long kPictureOption = 1;
constexpr double kTitleMaxHeight = 49;

// The common base of both sizes, which keeps the picture's proportions the same on every screen. A
// screen 375 wide gives 315, so the item is 141.75 wide and its picture 94.5 high.
double screenSpan() {
  return plat::Screen::main().bounds().size.width - 60;
}

std::shared_ptr<plat::Label> makeLabel(plat::Rect frame, const plat::Color& color) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setBackgroundColor(plat::Color::clearColor());
  label->setFont(plat::Font::systemFont(14));
  label->setTextColor(color);
  return label;
}

}  // namespace

double HorizontalItem::itemWidth() {
  return screenSpan() * 0.45;
}

double HorizontalItem::pictureHeight() {
  return screenSpan() * 0.3;
}

HorizontalItem::HorizontalItem(plat::Rect frame, const std::string& imageURL, const std::string& title,
                               plat::Value classHour, plat::Value userCount)
    : plat::View(frame), title_(title), classHour_(std::move(classHour)), userCount_(std::move(userCount)) {
  const double w = itemWidth();
  const double h = pictureHeight();

  imageView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, 0}, {w, h}});
  addSubview(imageView_);
  // An empty address is replaced by "1", which loads nothing, so the placeholder stays.
  GET(imageView_, imageURL.empty() ? "1" : imageURL, imageFrombundle(kPlaceholderImage), kPictureOption);

  titleLabel_ = makeLabel({{0, h + 5}, {w, 29}}, plat::Color::rgb255(51, 51, 51));
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setText(title);
  titleLabel_->sizeToFit();
  // The title's height within W × 49, so that one line does not leave a gap over the count.
  const auto lines = static_cast<int>(kTitleMaxHeight / plat::TextMetrics::lineHeight(titleLabel_->font()));
  // The line limit is 49 divided by the line height, cut to a whole number: a line height of 17
  // gives 2 lines.
  const double measured =
      plat::TextMetrics::boundingSize(title, titleLabel_->font(), w, lines, titleLabel_->lineBreakMode())
          .height;
  // Position and width stay as sizeToFit left them; the measured height alone is replaced.
  auto titleFrame = titleLabel_->frame();
  titleFrame.size.height = measured;
  titleLabel_->setFrame(titleFrame);
  addSubview(titleLabel_);

  learnerIcon_ = std::make_shared<plat::ImageView>(plat::Rect{{0, h + 51}, {14, 14}});
  learnerIcon_->setImage(imageFrombundle(kLearnerIcon));
  addSubview(learnerIcon_);

  userCountLabel_ = makeLabel({{19, h + 51}, {w - 19, 14}}, plat::Color::rgb255(129, 129, 129));
  // The null check comes first so that a missing count reads "0" and not an empty text.
  userCountLabel_->setText(userCount_.isNull() ? "0" : userCount_.stringValue());
  addSubview(userCountLabel_);
}

void HorizontalItem::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  imageView_->setAlpha(0.5);
  plat::View::touchesBegan(touches, event);
}

void HorizontalItem::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  imageView_->setAlpha(1);
  plat::View::touchesEnded(touches, event);
}

// A cancelled touch does not arrive as an ended one, so the opacity has to be restored here as
// well, or the picture would stay half transparent.
void HorizontalItem::touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) {
  imageView_->setAlpha(1);
  plat::View::touchesCancelled(touches, event);
}
