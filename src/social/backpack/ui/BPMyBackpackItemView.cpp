/*
 * Draws one item tile and reports taps on it with the item it shows. create() builds the view and
 * attaches the tap; setItem then fills in picture, texts and colours and requests a layout,
 * because layoutSubviews sizes the name and count badge from their texts. The views are built once
 * and refilled for each item, so setItem has to set again whatever an earlier item may have
 * changed.
 */
#include "social/backpack/ui/BPMyBackpackItemView.h"

#include <algorithm>
#include <cmath>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageColor.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/Clock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "social/backpack/ui/BackpackViews.h"

namespace {

constexpr double kClothHeight = 31;
// How far below the picture's top its count badge starts.
constexpr double kBadgeInset = 3;

// An empty colour key, or one without a colour, leaves the label's default text colour. The name
// label is made that way because setItem picks its colour by deadline.
std::shared_ptr<plat::Label> makeLabel(double size, const std::string& colorKey) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(size));
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextAlignment(plat::TextAlignment::Center);
  if (!colorKey.empty()) {
    if (const auto color = BackpackUtil::colorWithKey(colorKey)) label->setTextColor(*color);
  }
  return label;
}

}  // namespace

// The tile owns the recogniser and the recogniser owns this closure, so a strong capture would
// keep the tile alive for good.
std::shared_ptr<BPMyBackpackItemView> BPMyBackpackItemView::create(plat::Rect frame) {
  auto tile = std::make_shared<BPMyBackpackItemView>(frame);
  std::weak_ptr<BPMyBackpackItemView> weak = tile;
  tile->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (const auto me = weak.lock()) me->tapped();
  }));
  return tile;
}

BPMyBackpackItemView::BPMyBackpackItemView(plat::Rect frame) : plat::View(frame) {
  tablecloth_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("backpack_tablecloth.png"));
  addSubview(tablecloth_);
  stand_ = std::make_shared<plat::ImageView>(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("backpack_good_foot.png"), {0, 10, 0, 0}));
  addSubview(stand_);
  itemNameLabel_ = makeLabel(11, "");
  tablecloth_->addSubview(itemNameLabel_);
  itemCountBgView_ = std::make_shared<plat::ImageView>(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("backpack_flower_count.png"), {0, 8, 0, 0}));
  itemCountLabel_ = makeLabel(10, "mybackpack_cell_itemCount");
  itemCountBgView_->addSubview(itemCountLabel_);
  itemImageView_ = std::make_shared<plat::ImageView>();
  itemImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  addSubview(itemImageView_);
  // The count sits on the picture's corner, clear of the name below, which may fill the cloth.
  addSubview(itemCountBgView_);
  itemDeadlineBgView_ = std::make_shared<plat::ImageView>();
  addSubview(itemDeadlineBgView_);
  itemDeadlineLabel_ = makeLabel(9, "mybackpack_cell_itemDeadline");
  itemDeadlineBgView_->addSubview(itemDeadlineLabel_);
  // The cloth was added first but has to cover the lower edge of the stand and of the deadline
  // badge, which both reach 2 points below its top.
  bringSubviewToFront(tablecloth_);
  setNeedsLayout();
}

// For the 92 by 130 tile the cloth starts at 99, the picture fills 82 by 82 from y 10 to 92, and
// the stand runs from 86 to 101.
void BPMyBackpackItemView::layoutSubviews() {
  const plat::Size size = bounds().size;
  const double clothTop = size.height - kClothHeight;
  tablecloth_->setFrame({0, clothTop, size.width, kClothHeight});
  stand_->setFrame({2, clothTop + 2 - 15, size.width - 4, 15});

  const double nameWidth = std::min(plat::TextMetrics::width(itemNameLabel_->text(), itemNameLabel_->font()),
                                    std::max(0.0, size.width - 6));
  itemNameLabel_->setFrame({(size.width - nameWidth) / 2, 7, nameWidth, 16});
  // The text counts for at most 30 points, so the badge is never wider than 38.
  const double badgeWidth =
      std::min(30.0, plat::TextMetrics::width(itemCountLabel_->text(), itemCountLabel_->font())) + 8;
  itemImageView_->setFrame({5, 10, size.width - 10, size.width - 10});
  // On the picture's top right corner, reaching past its right side but not above its top: the
  // first row's tiles start just under the bar, which would crowd a badge standing higher.
  const double badgeX =
      std::max(0.0, std::min(itemImageView_->frame().maxX() - badgeWidth / 2, size.width - badgeWidth));
  itemCountBgView_->setFrame({badgeX, itemImageView_->frame().minY() + kBadgeInset, badgeWidth, 13});
  itemCountLabel_->setFrame(itemCountBgView_->bounds());

  itemDeadlineBgView_->setFrame({(size.width - 72) / 2, clothTop - 16, 72, 18});
  const double textHeight = plat::TextMetrics::lineHeight(itemDeadlineLabel_->font());
  itemDeadlineLabel_->setFrame({0, 3, 72, textHeight});
}

// The expiry comes in milliseconds and is cut to whole seconds. The time left is cut toward zero
// too: 86401 seconds left gives "|0", while 86400.9 counts as 86400 and gives "|1". A past expiry
// gives a negative rest, so it is marked "|1" as well.
std::string BPMyBackpackItemView::itemDeadlineTextWithDelTime(std::uint64_t expireTimeMs) {
  const std::uint64_t expiry = expireTimeMs / 1000;
  const double now = plat::Clock::current().secondsSince1970();
  const auto remaining = static_cast<std::int64_t>(std::trunc(static_cast<double>(expiry) - now));
  plat::DateFormatter formatter("MM/dd HH:mm");
  const std::string text = BackpackUtil::localizedString("BPMyBackpackItemView_Label_Text_To") +
                           formatter.stringFromDate(plat::Date{static_cast<double>(expiry)});
  return text + (remaining > kNearSeconds ? "|0" : "|1");
}

void BPMyBackpackItemView::setItem(const BPItem& item) {
  item_ = item;
  const auto& type = item_.bpItemType;
  bp_views::setItemImage(itemImageView_, type);
  // An item whose type is not known shows its type id as the name.
  itemNameLabel_->setText(type ? type->title : std::to_string(item_.itemTypeId));
  itemCountLabel_->setText(item_.itemNum >= 1000 ? std::string("999+") : std::to_string(item_.itemNum));

  std::string nameColor = "mybackpack_cell_itemName_nomal";
  // The deadline label is a subview of this badge, so hiding the badge hides its text too, and an
  // old text may stay in it.
  itemDeadlineBgView_->setHidden(!item_.expireEnable);
  if (item_.expireEnable) {
    const std::string answer = itemDeadlineTextWithDelTime(item_.expireTime);
    // The marker is searched for from the end, so a bar inside the localized text would not cut
    // the deadline short.
    const auto bar = answer.rfind('|');
    const bool near = answer.substr(bar + 1) == "1";
    itemDeadlineLabel_->setText(answer.substr(0, bar));
    itemDeadlineBgView_->setImage(zxu_stretchableImageWithCapInsets(
        BackpackUtil::imageNamed(near ? "backpack_gift_time_past.png" : "backpack_gift_time.png"),
        {0, 10, 0, 0}));
    if (near) nameColor = "mybackpack_cell_itemName_expire";
  }
  if (const auto color = BackpackUtil::colorWithKey(nameColor)) itemNameLabel_->setTextColor(*color);
  setNeedsLayout();
}

void BPMyBackpackItemView::tapped() {
  if (const auto host = delegate_.lock()) host->onClickItemView(item_);
}
