/*
 * Creates the parts of a settings row once and places them anew on every layout from two numbers,
 * cellStyle and cellAccessoryType. setSwitchStatus and setCheckBoxStatus write the same two flags,
 * bIsCheckOn and bIsEnable, and layoutSubviews reads them to choose the check box picture. Avatar
 * taps and switch changes are passed to the delegate together with the cell, and are dropped when
 * the delegate is gone.
 */
#include "im/ui/chatsettings/SettingCell.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace {

std::shared_ptr<plat::Label> makeLabel(const char* color, double size, plat::TextAlignment alignment) {
  auto label = std::make_shared<plat::Label>();
  label->setBackgroundColor(plat::Color::clearColor());
  label->setTextColor(IMBundleManager::colorWithKey(color));
  label->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  label->setFont(plat::Font::systemFont(size));
  label->setTextAlignment(alignment);
  return label;
}

constexpr double kBubbleSide = 20;

}  // namespace

// build() hands out pointers to the cell through shared_from_this(), so a shared_ptr has to own
// the cell before it runs.
std::shared_ptr<SettingCell> SettingCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<SettingCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

SettingCell::SettingCell(Style style, std::string reuseIdentifier)
    : SettingContentCell(style, std::move(reuseIdentifier)) {}

void SettingCell::build() {
  auto selected = std::make_shared<plat::View>();
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  setSelectedBackgroundView(selected);
  const auto& content = settingContentView();
  lbCellTitle = makeLabel("color_1", 16, plat::TextAlignment::Left);
  content->addSubview(lbCellTitle);
  lbCellContent = makeLabel("color_3", 16, plat::TextAlignment::Right);
  lbCellContent->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  lbCellContent->setNumberOfLines(0);
  content->addSubview(lbCellContent);
  lbCellRight = makeLabel("color_4", 14, plat::TextAlignment::Right);
  content->addSubview(lbCellRight);
  ivCellIcon = std::make_shared<plat::ImageView>();
  content->addSubview(ivCellIcon);
  ivCellImage = std::make_shared<CircleAvatarView>(plat::Rect{});
  std::weak_ptr<SettingCell> weak = std::static_pointer_cast<SettingCell>(shared_from_this());
  ivCellImage->setUserInteractionEnabled(true);
  ivCellImage->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (auto self = weak.lock()) self->onFaceClick();
      }));
  content->addSubview(ivCellImage);
  cellSwitch = CustomUISwitch::create({});
  cellSwitch->delegate = std::static_pointer_cast<SettingCell>(shared_from_this());
  content->addSubview(cellSwitch);
  blCellBubble = std::make_shared<CountBubble>();
  blCellBubble->setNotifyNum(0);
  content->addSubview(blCellBubble);
}

// The switch carries the row's tag too, so code that is handed only the switch can tell which row
// it belongs to.
void SettingCell::setTag(long tag) {
  plat::View::setTag(tag);
  cellSwitch->setTag(tag);
}

void SettingCell::setSwitchStatus(bool on, bool enable) {
  bIsCheckOn = on;
  bIsEnable = enable;
  cellSwitch->setOn(on);
  cellSwitch->setEnabled(enable);
}

std::string SettingCell::checkBoxImageName(bool checked, bool enable) {
  if (checked) return enable ? "checkbox_on.png" : "checkbox_on_disabled.png";
  return enable ? "checkbox_off.png" : "checkbox_off_disabled.png";
}

// The picture changes at once, but the icon gets its place only in layoutSubviews, and only for an
// accessory type that uses it. That layout also picks the picture again, from the flags kept here.
void SettingCell::setCheckBoxStatus(bool checked, bool enable) {
  bIsCheckOn = checked;
  bIsEnable = enable;
  ivCellIcon->setImage(IMBundleManager::imageNamed(checkBoxImageName(checked, enable)));
}

void SettingCell::setNotifyNum(std::int32_t count) {
  blCellBubble->setNotifyNum(count);
}

// The cell's own bIsCheckOn is not updated here; the delegate gets the switch itself and can read
// the new state from it.
void SettingCell::valueChangedInView(CustomUISwitch& sender) {
  if (auto d = delegate.lock()) d->settingCell(*this, sender);
}

void SettingCell::onFaceClick() {
  if (auto d = delegate.lock()) d->userfaceDidClickWithIndexPath(*this);
}

void SettingCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  settingContentView()->setFrame(bounds());
  const double W = contentView()->bounds().size.width;
  const double H = contentView()->bounds().size.height;
  const double S = plat::Screen::main().bounds().size.width;
  const plat::Size imageSize = ivCellImage->image()
                                   ? plat::Size{ivCellImage->image()->width(), ivCellImage->image()->height()}
                                   : plat::Size{};
  const double IW = imageSize.width, IH = imageSize.height;
  const double TW = plat::TextMetrics::width(lbCellTitle->text(), lbCellTitle->font());

  // These start empty and a style fills only the ones it uses. All three are applied further down,
  // so a reused row does not keep places from its former style.
  plat::Rect title, right, avatar;
  switch (cellStyle) {
    case 0:
      title = {10, 0, 80, H};
      break;
    case 1:
      title = {10, 0, W - 20, H};
      break;
    case 2:
    case 5:
      title = {IW + 20, 0, W - 20 - IW, H};
      avatar = {10, (H - IH) / 2, IW, IH};
      break;
    case 3: {
      // Without an image the title starts where the other rows' titles do.
      const double x = IW > 0 ? IW + 20 : 10;
      title = {x, 0, W - 64 - x, H};
      // The second text starts where the title's text ends, not where its frame does, and stops 30
      // short of the right edge. With W 320, no image and a title text 60 wide, it runs from 70 to
      // 290.
      right = {x + TW, 0, W - 30 - x - TW, H};
      break;
    }
    case 4:
      title = {IW + 20, 0, W - 84 - IW, H};
      right = {IW + 20 + TW, 0, W - TW - IW - 50, H};
      avatar = {10, (H - 40) / 2, 40, 40};
      break;
    default:
      break;
  }

  plat::Rect content;
  // A row without an accessory gets this frame whatever its style. With S 320 the text runs from
  // 100 to 290 here, and from 90 to 270 in styles 0 and 4 with an accessory; other styles with an
  // accessory leave it empty.
  if (cellAccessoryType == kSettingAccessoryNone) {
    content = {100, 0, S - 130, H};
  } else if (cellStyle == 0 || cellStyle == 4) {
    content = {90, 0, S - 140, H};
  }
  lbCellContent->setTextAlignment(H > 46 ? plat::TextAlignment::Left : plat::TextAlignment::Right);

  // Both are emptied first, since the accessory type may have changed since the last layout and
  // the cases below place at most one of them.
  ivCellIcon->setFrame({});
  cellSwitch->setFrame({});
  switch (cellAccessoryType) {
    case kSettingAccessoryUnfold:
    case kSettingAccessoryStowed:
    case kSettingAccessoryCheckBox:
      ivCellIcon->setImage(IMBundleManager::imageNamed(
          cellAccessoryType == kSettingAccessoryUnfold   ? std::string("arrow_unfold-2.png")
          : cellAccessoryType == kSettingAccessoryStowed ? std::string("arrow_stowed-2.png")
                                                         : checkBoxImageName(bIsCheckOn, bIsEnable)));
      ivCellIcon->setFrame({W - 20, (H - 10) / 2, 10, 10});
      break;
    case kSettingAccessorySwitch:
      cellSwitch->setFrame({W - 60, (H - 30) / 2, 50, 30});
      // Makes room for the switch, which is why the title's frame is applied only after this
      // choice. In style 1 with W 320 the title shrinks from 10 to 310 down to 10 to 260, just
      // where the switch begins.
      title.size.width -= 50;
      break;
    default:
      break;
  }
  lbCellTitle->setFrame(title);
  lbCellRight->setFrame(right);
  lbCellContent->setFrame(content);
  ivCellImage->setFrame(avatar);
  blCellBubble->setFrame({W - kBubbleSide / 2, (H - kBubbleSide) / 2, kBubbleSide, kBubbleSide});
}
