/*
 * Builds every subview of a settings row once and decides at layout time which of them get room.
 * create makes the cell and runs build, so the child views exist before a page fills in the texts,
 * cellStyle, cellAccessoryType and delegate. layoutSubviews turns the accessory type into a width
 * kept free on the right, and the style into frames for title, content and avatar; a part the
 * style doesn't use gets an empty frame instead of being hidden. Switch changes and avatar taps
 * come back to the cell first, which passes itself on to the delegate.
 */
#include "im/ui/chatsettings/ChatSettingCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

std::shared_ptr<plat::Label> makeLabel() {
  auto label = std::make_shared<plat::Label>();
  label->setBackgroundColor(plat::Color::clearColor());
  return label;
}

}  // namespace

std::shared_ptr<ChatSettingCell> ChatSettingCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<ChatSettingCell>(Style::Default, reuseIdentifier);
  // build uses shared_from_this, which works only once a shared_ptr owns the cell, so this can't
  // move into the constructor.
  cell->build();
  return cell;
}

ChatSettingCell::ChatSettingCell(Style style, std::string reuseIdentifier)
    : SettingContentCell(style, std::move(reuseIdentifier)) {}

void ChatSettingCell::build() {
  setBackgroundView(std::make_shared<plat::View>());
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  setSelectedBackgroundView(selected);

  const auto& content = settingContentView();
  lbCellTitle = makeLabel();
  lbCellTitle->setTextColor(IMBundleManager::colorWithKey("color_1"));
  lbCellTitle->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  lbCellTitle->setFont(IMBundleManager::fontWithKey("character_4"));
  lbCellTitle->setTextAlignment(plat::TextAlignment::Left);
  lbCellTitle->setNumberOfLines(1);
  content->addSubview(lbCellTitle);

  lbCellContent = makeLabel();
  lbCellContent->setTextColor(IMBundleManager::colorWithKey("color_4"));
  lbCellContent->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  lbCellContent->setFont(IMBundleManager::fontWithKey("character_5"));
  lbCellContent->setTextAlignment(plat::TextAlignment::Right);
  lbCellContent->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  lbCellContent->setNumberOfLines(0);
  content->addSubview(lbCellContent);

  ivCellIcon = std::make_shared<plat::ImageView>();
  content->addSubview(ivCellIcon);

  cellSwitch = CustomUISwitch::create({});
  cellSwitch->delegate = std::static_pointer_cast<ChatSettingCell>(shared_from_this());
  content->addSubview(cellSwitch);

  ivCellImage = std::make_shared<CircleAvatarView>(plat::Rect{});
  // The avatar belongs to the cell and holds the recognizer, so a strong capture here would form a
  // cycle that keeps the cell alive.
  std::weak_ptr<ChatSettingCell> weak = std::static_pointer_cast<ChatSettingCell>(shared_from_this());
  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto self = weak.lock()) self->onFaceClick();
  });
  ivCellImage->setUserInteractionEnabled(true);
  ivCellImage->addGestureRecognizer(tap);
  content->addSubview(ivCellImage);

  lineView = std::make_shared<plat::View>();
  lineView->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  // Stays hidden until a page calls hideSeparatorView(false).
  lineView->setHidden(true);
  content->addSubview(lineView);
}

void ChatSettingCell::setTag(long tag) {
  plat::View::setTag(tag);
  cellSwitch->setTag(tag);
}

void ChatSettingCell::setSwitchStatus(bool on, bool enable) {
  bIsCheckOn = on;
  bIsEnable = enable;
  // The position goes first: setOn paints an enabled picture when the position changes, and
  // setEnabled then repaints for the real flag. In the other order a disabled switch that changes
  // position would look enabled.
  cellSwitch->setOn(on);
  cellSwitch->setEnabled(enable);
}

void ChatSettingCell::hideSeparatorView(bool hidden) {
  lineView->setHidden(hidden);
}

void ChatSettingCell::valueChangedInView(CustomUISwitch& sender) {
  // bIsCheckOn keeps the value last given to setSwitchStatus, so the position after a press is
  // read from the sender.
  if (auto d = delegate.lock()) d->settingCell(*this, sender);
}

void ChatSettingCell::onFaceClick() {
  if (auto d = delegate.lock()) d->userfaceDidClickWithIndexPath(*this);
}

void ChatSettingCell::prepareForReuse() {
  plat::TableViewCell::prepareForReuse();
  // Only the delegate is dropped here. Texts, style, accessory type and switch state survive
  // reuse, so a page sets them again for each row it dequeues.
  delegate.reset();
}

void ChatSettingCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  settingContentView()->setFrame(bounds());
  const double W = contentView()->bounds().size.width;
  const double H = contentView()->bounds().size.height;

  // Both accessories collapse first, so a reused cell doesn't go on showing the one of its former
  // type.
  ivCellIcon->setFrame({});
  cellSwitch->setFrame({});
  switch (cellAccessoryType) {
    case kChatSettingAccessoryUnfold:
      ivCellIcon->setImage(IMBundleManager::imageNamed("arrow_unfold-2.png"));
      // Clears the pressed arrow that a former right-arrow row may have left in the image view.
      ivCellIcon->setHighlightedImage({});
      ivCellIcon->setFrame({W - 20, (H - 10) / 2, 10, 10});
      break;
    case kChatSettingAccessoryRightArrow:
      ivCellIcon->setImage(IMBundleManager::imageNamed("general_arrow_right_icon_normal.png"));
      ivCellIcon->setHighlightedImage(IMBundleManager::imageNamed("general_arrow_right_icon_pressed.png"));
      ivCellIcon->setFrame({W - 18, (H - 14) / 2, 8, 14});
      break;
    case kChatSettingAccessorySwitch:
      cellSwitch->setFrame({W - 60, (H - 30) / 2, 50, 30});
      break;
    default:
      break;
  }
  const bool hasIcon = cellAccessoryType == kChatSettingAccessoryUnfold ||
                       cellAccessoryType == kChatSettingAccessoryRightArrow;
  // The width the texts leave to the accessory: 10 for either arrow, 50 for the switch, 0 for
  // none.
  const double R = hasIcon ? 10 : (cellAccessoryType == kChatSettingAccessorySwitch ? 50 : 0);

  plat::Rect title, content, avatar;
  switch (cellStyle) {
    case 0: {
      const double limit = lbCellContent->text().empty() ? 190 : 250;
      const double T = std::min(plat::TextMetrics::width(lbCellTitle->text(), lbCellTitle->font()), limit);
      title = {10, 0, T, H};
      // The content ends at W - 20 - R whatever the title's width. With W 320, T 80 and an unfold
      // arrow it runs from 90 to 290, 10 short of the arrow at 300.
      content = {T + 10, 0, W - T - 30 - R, H};
      break;
    }
    case 1:
      title = {10, 0, W - 30 - R, H};
      break;
    case 2:
      title = {10, 0, W - 70 - R, H};
      avatar = {W - 60, (H - 40) / 2, 40, 40};
      break;
    case 3:
      avatar = {10, 10, 50, 50};
      title = {70, 0, W - 70, H};
      // Centres the title on the avatar's middle, which is fixed at 35, and not on the row's: H 70
      // gives y 0, H 80 gives -5.
      title.origin.y = (avatar.origin.y + avatar.size.height / 2) - H / 2;
      break;
    case 4:
      title = {10, 0, W - 70 - R, H};
      avatar = {W - 60, (H - 40) / 2, 30, 30};
      // Replaces the y set just above, centring the 30-high avatar on the title: H 44 gives 22 -
      // 15 = 7.
      avatar.origin.y = (title.origin.y + title.size.height / 2) - 15;
      break;
    case 5: {
      const double T = plat::TextMetrics::width(lbCellTitle->text(), lbCellTitle->font());
      title = {10, 0, T, H};
      // Starts 10 after the title's end and stops at the same right edge as in style 0.
      content = {T + 20, 0, W - T - 40 - R, H};
      lbCellContent->setNumberOfLines(1);
      break;
    }
    default:
      break;
  }
  lbCellTitle->setFrame(title);
  lbCellContent->setFrame(content);
  ivCellImage->setFrame(avatar);

  // One device pixel in points, for example 0.5 at scale 2, so the line stays as thin as the
  // screen allows.
  const double pixel = 1 / plat::Screen::main().scale();
  lineView->setFrame({10, H - pixel, W - 10, pixel});
}

double ChatSettingCell::computeCellHeight(const std::string& text) {
  const double width = plat::Screen::main().bounds().size.width - 140;
  const plat::Size size = plat::TextMetrics::boundingSize(text, plat::Font::systemFont(16), width);
  // A text 19 high would need 39 and gets the minimum of 44; one 57 high gets 77.
  return std::max(44.0, size.height + 20);
}
