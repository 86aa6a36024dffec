/*
 * Draws a menu row in two phases. A draw call clears what the recycled row showed, stores the
 * name, remark and row kind, picks the marker and asks for layout; layout then measures the stored
 * strings and sets frames and label texts from them. An item row may also start an icon download,
 * whose handle is kept so that the next clear or the destructor can cancel it. The parts sit
 * inside the card view, so the frames computed at layout are in card coordinates, except the
 * card's own.
 */
#include "social/me/ui/MeMenuTableViewCell.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "social/me/ui/MeComponentCommon.h"

namespace {

constexpr double kNameMaxHeight = 20;
constexpr double kRemarkMaxHeight = 16;
// Points kept free of text at the card's right edge. The marker starts 20 points before that edge,
// so 8 points remain between text and marker.
constexpr double kRightAllowance = 28;
constexpr double kGap = 5;
constexpr double kShortRemark = 10;

plat::Color color(const char* key, plat::Color fallback) {
  return MeComponentCommon::colorWithKey(key).value_or(fallback);
}

// One line at most `maxHeight` high, as wide as the text needs.
plat::Size measure(const std::string& text, double fontSize, double maxHeight) {
  const plat::Size size = plat::TextMetrics::boundingSize(text, plat::Font::systemFont(fontSize), 0, 1,
                                                          plat::LineBreakMode::TruncateTail);
  return {size.width, std::min(size.height, maxHeight)};
}

// The order of the tests is the precedence. With isHaveNewApp set, the settings item gets a dot
// even if it has a count. Otherwise a count of 3 with a tip gives Count, a count of -1 gives Dot,
// and the arrow is left for items with neither count nor tip.
MeMenuTableViewCell::Marker markerOf(const MeUIMyPageItemInfo& item, bool isHaveNewApp) {
  using Marker = MeMenuTableViewCell::Marker;
  if (isHaveNewApp && item.adressString == MeMenuTableViewCell::kSettingsAddress) return Marker::Dot;
  if (item.count >= 1) return Marker::Count;
  if (item.hasTip != 0 || item.count != 0) return Marker::Dot;
  return item.jumpStatu != 0 ? Marker::Arrow : Marker::None;
}

}  // namespace

MeMenuTableViewCell::MeMenuTableViewCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      bgImageView_(std::make_shared<plat::ImageView>()),
      iconImageView_(std::make_shared<plat::ImageView>()),
      titleLable_(std::make_shared<plat::Label>()),
      remarkLabel_(std::make_shared<plat::Label>()),
      tagImageView_(std::make_shared<plat::ImageView>()),
      badgeView_(std::make_shared<plat::CountBubble>()),
      lineView_(std::make_shared<plat::ImageView>()) {
  setBackgroundColor(plat::Color::clearColor());
  bgImageView_->setBackgroundColor(color("me_pageitemcell_background_color", plat::Color::whiteColor()));
  contentView()->addSubview(bgImageView_);

  iconImageView_->setBackgroundColor(color("me_pageitemcell_icon_bg_color", plat::Color::lightGrayColor()));
  iconImageView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  iconImageView_->setClipsToBounds(true);
  bgImageView_->addSubview(iconImageView_);

  titleLable_->setBackgroundColor(plat::Color::clearColor());
  titleLable_->setTextAlignment(plat::TextAlignment::Left);
  titleLable_->setTextColor(color("me_pageitemcell_name_color", plat::Color::blackColor()));
  titleLable_->setFont(plat::Font::systemFont(kNameFontSize));
  bgImageView_->addSubview(titleLable_);

  remarkLabel_->setBackgroundColor(plat::Color::clearColor());
  remarkLabel_->setTextAlignment(plat::TextAlignment::Left);
  remarkLabel_->setTextColor(color("me_pageitemcell_remark_color", plat::Color::grayColor()));
  remarkLabel_->setFont(plat::Font::systemFont(kRemarkFontSize));
  bgImageView_->addSubview(remarkLabel_);

  tagImageView_->setBackgroundColor(plat::Color::clearColor());
  bgImageView_->addSubview(tagImageView_);
  badgeView_->setFont(plat::Font::systemFont(10));
  badgeView_->setBackgroundColor(color("me_pageitemcell_redpoint_bg_color", plat::Color::redColor()));
  badgeView_->setHidden(true);
  tagImageView_->addSubview(badgeView_);

  lineView_->setBackgroundColor(color("me_pageitemcell_line_color", plat::Color::lightGrayColor()));
  bgImageView_->addSubview(lineView_);
}

MeMenuTableViewCell::~MeMenuTableViewCell() {
  if (iconLoad_) iconLoad_->cancel();
}

std::string MeMenuTableViewCell::countString(std::int64_t n) {
  return n < 100 ? std::to_string(n) : "99+";
}

// Leaves the row in the Nothing state, in which place() returns at once. The stored name_, remark_
// and withIcon_ are not reset here, so a draw method has to set all three.
void MeMenuTableViewCell::clearSubViews() {
  // The download callback does not check which item it was started for, so a reused row relies on
  // this cancel to keep out the previous item's icon.
  if (iconLoad_) iconLoad_->cancel();
  iconLoad_.reset();
  tagImageView_->setImage(plat::Image());
  titleLable_->setText("");
  remarkLabel_->setText("");
  badgeView_->setBadgeText("");
  badgeView_->setHidden(true);
  iconImageView_->setImage(plat::Image());
  iconImageView_->setBackgroundColor(color("me_pageitemcell_icon_bg_color", plat::Color::lightGrayColor()));
  bgImageView_->setFrame({});
  iconImageView_->setFrame({});
  kind_ = Kind::Nothing;
  marker_ = Marker::None;
}

// An empty count hides the bubble. For Marker::Count the tag view gets no image and serves only as
// the bubble's parent.
void MeMenuTableViewCell::setMarker(Marker marker, const std::string& count) {
  marker_ = marker;
  tagImageView_->setImage(marker == Marker::Arrow ? MeComponentCommon::imageNamed(kArrowImage)
                          : marker == Marker::Dot ? MeComponentCommon::imageNamed(kDotImage)
                                                  : plat::Image());
  badgeView_->setHidden(count.empty());
  badgeView_->setBadgeText(count);
}

void MeMenuTableViewCell::drawCellWithItemInfo(const MeUIMyPageItemInfo& item, bool isHavePic,
                                               bool isHaveNewApp) {
  clearSubViews();
  kind_ = Kind::Item;
  withIcon_ = isHavePic;
  name_ = item.itemName;
  remark_ = item.remarkString;
  if (isHavePic) {
    // Without a download address the icon stays empty on its placeholder colour, and layout still
    // reserves its place because withIcon_ is set.
    if (const auto address = CSDentry::getDownURLWithSession("", item.iconPath, "", kIconSize)) {
      const std::weak_ptr<plat::ImageView> icon = iconImageView_;
      iconLoad_ = plat::WebImageManager::sharedManager()->downloadImageWithURL(
          *address, 0, nullptr,
          [icon](const plat::Image& image, const plat::Error&, plat::WebImageManager::CacheType,
                 const std::string&) {
            const auto view = icon.lock();
            if (!view) return;
            view->setImage(image);
            // The placeholder colour goes only when there is a picture to cover it; an empty image
            // puts it back.
            view->setBackgroundColor(
                image.isEmpty() ? color("me_pageitemcell_icon_bg_color", plat::Color::lightGrayColor())
                                : plat::Color::clearColor());
          });
    }
  }
  const Marker marker = markerOf(item, isHaveNewApp);
  setMarker(marker, marker == Marker::Count ? countString(item.count) : "");
  setNeedsLayout();
}

void MeMenuTableViewCell::drawCellWithTitle(const std::string& title, bool isHaveNewApp) {
  clearSubViews();
  kind_ = Kind::Settings;
  withIcon_ = false;
  name_ = title;
  remark_.clear();
  setMarker(isHaveNewApp ? Marker::Dot : Marker::Arrow);
  setNeedsLayout();
}

void MeMenuTableViewCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  place();
}

void MeMenuTableViewCell::place() {
  if (kind_ == Kind::Nothing) return;
  const double H = contentView()->bounds().size.height;
  const double cardWidth = plat::Screen::main().bounds().size.width - 8;
  bgImageView_->setFrame({4, 0, cardWidth, H});

  if (kind_ == Kind::Settings) {
    iconImageView_->setFrame({15, 0, 0, 0});
    titleLable_->setFrame({15, (H - 20) / 2, cardWidth - 15 - kRightAllowance, 20});
    titleLable_->setText(name_);
    remarkLabel_->setFrame({});
  } else {
    double x = 15;
    if (withIcon_) {
      iconImageView_->setFrame({5, (H - 30) / 2, 30, 30});
      x = iconImageView_->frame().maxX() + kGap;
    } else {
      iconImageView_->setFrame({15, 0, 0, 0});
    }
    // On a 320-point screen the card is 312 wide. With an icon x is 5 + 30 + 5 = 40, which leaves
    // 312 - 40 - 28 = 244 points for name and remark together.
    const double available = cardWidth - x - kRightAllowance;
    const plat::Size name = measure(name_, kNameFontSize, kNameMaxHeight);
    const plat::Size remark = measure(remark_, kRemarkFontSize, kRemarkMaxHeight);
    titleLable_->setText(name_);
    // The name has priority: with 244 points available, a name of 239 or more takes the whole
    // space and the remark is dropped.
    if (available <= name.width + kGap) {
      titleLable_->setFrame({x, (H - name.height) / 2, available, name.height});
      remarkLabel_->setFrame({});
      remarkLabel_->setText("");
    } else {
      titleLable_->setFrame({x, (H - name.height) / 2, name.width, name.height});
      const double remarkX = titleLable_->frame().maxX() + kGap;
      // With 244 available, a 100-point name and a 200-point remark would need 305, so the remark
      // is cut to 244 - 100 - 5 = 139 points.
      if (available <= name.width + remark.width + kGap) {
        const double width = available - name.width - kGap;
        remarkLabel_->setFrame({remarkX, (H - remark.height) / 2, width, remark.height});
        // A 230-point name would leave the remark only 9 points, too few for useful text, so dots
        // stand in for it.
        remarkLabel_->setText(width <= kShortRemark ? "..." : remark_);
      } else {
        remarkLabel_->setFrame({remarkX, (H - remark.height) / 2, remark.width, remark.height});
        remarkLabel_->setText(remark_);
      }
    }
  }

  if (marker_ == Marker::Dot) {
    tagImageView_->setFrame({cardWidth - 20, (H - 14) / 2, 14, 14});
  } else {
    tagImageView_->setFrame({cardWidth - 20, (H - 12) / 2, 8, 12});
  }
  // Runs after the tag view has its frame, because the bubble is placed relative to that parent.
  if (!badgeView_->isHidden()) badgeView_->placeInParent();
  // The separator starts where the title does, at 40 with an icon and 15 without, so the title
  // must be framed first.
  const double lineX = titleLable_->frame().origin.x;
  lineView_->setFrame({lineX, H - 1, cardWidth - lineX, 1});
}
