/*
 * Builds a category row once, then leaves its placing to layout and its background and bottom line
 * to drawing. The page that shows the row fills in icon, title and remind mark through the
 * accessors.
 */
#include "im/ui/addressbook/AddrBookBaseCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"

// The subviews come from build(), not from the constructor. A cell made with the inherited
// constructor has null subviews, which layoutSubviews would dereference, so make cells here.
std::shared_ptr<AddrBookBaseCell> AddrBookBaseCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<AddrBookBaseCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

void AddrBookBaseCell::build() {
  setBackgroundColor(plat::Color::clearColor());
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  setSelectedBackgroundView(selected);
  categoryAvatar_ = std::make_shared<CircleAvatarView>(plat::Rect{{10, 5}, {40, 40}});
  contentView()->addSubview(categoryAvatar_);
  // In the icon's own coordinates: the mark spans x 39 to 51 of a 40-point icon, and as its child
  // it moves with it.
  remindView_ = std::make_shared<plat::ImageView>(plat::Rect{{40 - 1, 0}, {12, 12}});
  remindView_->setImage(IMBundleManager::imageNamed("tabbar_notify_ios7.png"));
  remindView_->setHidden(true);
  categoryAvatar_->addSubview(remindView_);
  categoryName_ = std::make_shared<plat::Label>();
  categoryName_->setTextAlignment(plat::TextAlignment::Left);
  categoryName_->setBackgroundColor(plat::Color::clearColor());
  categoryName_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  categoryName_->setFont(IMBundleManager::fontWithKey("character_4"));
  contentView()->addSubview(categoryName_);
}

void AddrBookBaseCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect avatar = categoryAvatar_->frame();
  // 10 + 40 + 10 = 60, the x where drawRect starts the hairline; change the two together.
  const double left = avatar.maxX() + 10;
  const double height = categoryName_->font().lineHeight();
  // Centres the title on the icon, not on the row: a 20-point line gets y = 5 + (40 - 20) / 2 =
  // 15. The width stops at zero for a row narrower than 70 points.
  categoryName_->setFrame({{left, avatar.y() + (avatar.height() - height) / 2},
                           {std::max(0.0, bounds().width() - 10 - left), height}});
}

void AddrBookBaseCell::drawRect(const plat::Rect& rect) {
  auto& context = plat::GraphicsContext::current();
  // build() makes the cell's background clear, so this fill supplies the row's colour.
  context.setFillColor(IMBundleManager::colorWithKey("color_7"));
  context.fillRect(rect);
  const double hairline = 1 / plat::Screen::main().scale();
  // A stroke is centred on its path, so the path lies half a line above the edge. At scale 2 and
  // height 50 the line is 0.5 thick, y is 49.75, and it covers 49.5 to 50.
  const double y = bounds().height() - hairline / 2;
  context.setStrokeColor(IMBundleManager::colorWithKey("color_8"));
  context.setLineWidth(hairline);
  context.setLineCap(plat::LineCap::Square);
  context.beginPath();
  context.moveTo({60, y});
  context.lineTo({bounds().width(), y});
  context.strokePath();
}
