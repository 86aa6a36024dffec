/*
 * Lays out and fills one entry button: icon, unread mark and name. The constructor places the
 * subviews from the frame it is given, and drawFourInOneItemViewWithItemInfo then fills them for
 * an entry. The picture is either one the app ships or a download that falls back to a shipped
 * one. The unread mark is set separately by refreshItemView, so it can change later without
 * loading the icon again.
 */
#include "social/microblog/square/MicroblogFourInOneItemView.h"

#include "contentservice/CSDentry.h"
#include "platform/net/URL.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

plat::Font nameFont() {
  // The system font at size 12 stands in when the theme has no font for this key.
  return MicroBlogComponentHelper::fontWithKey("character_6").value_or(plat::Font::systemFont(12));
}

}  // namespace

MicroblogFourInOneItemView::MicroblogFourInOneItemView(plat::Rect frame) : plat::Button(frame) {
  initSubView();
}

void MicroblogFourInOneItemView::initSubView() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const long step = FONT_LEVEL_INDEX();
  // The icon grows by one point per font level. At level 0 in a button 125 wide it is 50 across,
  // starts at x 37.5 and has a corner radius of 25, which makes it a circle.
  const double side = static_cast<double>(step + 50);
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleSize);

  itemImageView_ = std::make_shared<plat::ImageView>(plat::Rect{(w - side) / 2, 12, side, side});
  itemImageView_->setBackgroundColor(plat::Color::clearColor());
  itemImageView_->layer().setCornerRadius(static_cast<double>((step + 50) / 2));
  itemImageView_->setClipsToBounds(true);
  addSubview(itemImageView_);

  const plat::Rect icon = itemImageView_->frame();
  // The mark overlaps the icon's right edge by 14 of its 20 points and sticks out by 6. It is
  // added after the icon so that it is drawn on top.
  tipImageView_ = std::make_shared<plat::ImageView>(plat::Rect{icon.maxX() - 14, icon.origin.y, 20, 20});
  tipImageView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(tipImageView_);

  // With a 50-point icon the name starts at y 67 (12 + 50 + 5). In a button 100 high it gets 28
  // points, ending 5 above the bottom edge.
  itemNameLabel_ =
      std::make_shared<plat::Label>(plat::Rect{10, icon.maxY() + 5, w - 20, h - icon.maxY() - 10});
  itemNameLabel_->setBackgroundColor(plat::Color::clearColor());
  itemNameLabel_->setFont(nameFont());
  if (const auto colour = MicroBlogComponentHelper::colorWithKey("color_2"))
    itemNameLabel_->setTextColor(*colour);
  itemNameLabel_->setTextAlignment(plat::TextAlignment::Center);
  addSubview(itemNameLabel_);
}

std::string MicroblogFourInOneItemView::fallbackIconName(const std::string& address) {
  const auto url = plat::URL::parse(address);
  // An address that does not parse gives an empty host, which matches none of the names below and
  // ends at the default icon.
  const std::string host = url ? url->host() : std::string();
  if (host == "rar.od.irodov.forum") return "social_system_icon_bbs";
  if (host == "rar.od.irodov.news") return "social_system_icon_news";
  if (host == "rar.od.irodov.activity") return "social_system_icon_action";
  return kDefaultIcon;
}

void MicroblogFourInOneItemView::drawFourInOneItemViewWithItemInfo(
    const MicroblogSquareCategoryItemInfo& info) {
  pageItemInfo_ = info;
  // A built-in entry names the picture the app ships for its place, not a file of the content
  // service: asking the service for it could only be refused.
  const std::string fallback = fallbackIconName(info.squareAdressString);
  if (info.squareIconPath == fallback && fallback != kDefaultIcon) {
    // A download begun for an earlier entry could otherwise finish later and cover the built-in
    // picture.
    plat::cancelCurrentImageLoad(*itemImageView_);
    itemImageView_->setImage(MicroBlogComponentHelper::imageNamed(fallback));
  } else {
    const std::string url =
        CSDentry::getDownURLWithSession("", info.squareIconPath, "", kIconSize).value_or("");
    // The download may outlast the button, since the strip discards its buttons on each redraw;
    // the weak pointer lets the icon go and the late result is then ignored.
    std::weak_ptr<plat::ImageView> weakIcon = itemImageView_;
    plat::setImageWithURL(
        itemImageView_, url, plat::Image(), plat::WebImageManager::kRetryFailed,
        [weakIcon, fallback](const plat::Image& image, const plat::Error&, const std::string&) {
          const auto icon = weakIcon.lock();
          if (icon && image.isEmpty()) icon->setImage(MicroBlogComponentHelper::imageNamed(fallback));
        });
  }

  itemNameLabel_->setText(info.squareItemName);
  // The width leaves the same 10-point margins as the label's frame. Only the height changes to
  // fit this name, so the label's top stays 5 points below the icon.
  const double width = bounds().size.width - 20;
  const double height = plat::TextMetrics::boundingSize(info.squareItemName, itemNameLabel_->font(), width, 0,
                                                        plat::LineBreakMode::TruncateTail)
                            .height;
  plat::Rect frame = itemNameLabel_->frame();
  frame.size.height = height;
  itemNameLabel_->setFrame(frame);
  refreshItemView(info);
}

void MicroblogFourInOneItemView::refreshItemView(const MicroblogSquareCategoryItemInfo& info) {
  // Without news the mark's place is not left laid out empty on the icon.
  tipImageView_->setImage(info.showsNews() ? MicroBlogComponentHelper::imageNamed(kTipImage) : plat::Image());
  tipImageView_->setHidden(!info.showsNews());
}
