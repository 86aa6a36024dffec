/*
 * Builds and updates the three kinds of row used to manage or choose friend groups. Each class
 * creates its subviews in initSubViews, which has to run before the other methods, since they use
 * those subviews unchecked. The add row and the manage row have fixed frames, while the choose row
 * is laid out again from its bounds. The manage row passes a tap on its name field to its delegate
 * and keeps that delegate weakly.
 */
#include "im/ui/addressbook/SubgroupCells.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "uikit/QYVHexColors.h"

void AddSubgroupCell::initSubViews() {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  auto icon = std::make_shared<plat::ImageView>(plat::Rect{{20, 13}, {22, 22}});
  icon->setImage(IMBundleManager::imageNamed("general_top_icon_add_normal.png"));
  contentView()->addSubview(icon);
  titleLabel_ = std::make_shared<plat::Label>(plat::Rect{{62, 13}, {120, 22}});
  titleLabel_->setFont(plat::Font::systemFont(14));
  titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  titleLabel_->setText(IMBundleManager::localizedText("AddSubgroupCell_TitleBar_Name"));
  contentView()->addSubview(titleLabel_);
}

// Needs a shared_ptr to own the cell already, because the text field's delegate and the button's
// target are both made from shared_from_this.
void SubgroupManagerCell::initSubViews() {
  setBackgroundColor(IMBundleManager::colorWithKey("color_10"));
  groupNameTextField_ = std::make_shared<plat::TextField>(plat::Rect{{16, 12}, {240, 20}});
  groupNameTextField_->setTextColor(plat::Color::blackColor());
  groupNameTextField_->setFont(plat::Font::systemFont(14));
  groupNameTextField_->setEnabled(false);
  groupNameTextField_->setDelegate(std::static_pointer_cast<SubgroupManagerCell>(shared_from_this()));
  contentView()->addSubview(groupNameTextField_);
  deleteButton_ = plat::Button::withType(plat::Button::Type::Custom);
  // Starts where the field ends: 16 + 240 puts the button at x 256. It stays hidden until a field
  // begins editing inline.
  deleteButton_->setFrame({{groupNameTextField_->frame().maxX(), 14}, {16, 16}});
  deleteButton_->setImage(IMBundleManager::imageNamed("groupmanager_clear_button.png"), plat::kStateNormal);
  deleteButton_->setHidden(true);
  // The cell owns the button, so a strong reference in the button's target would keep both alive
  // for good.
  std::weak_ptr<SubgroupManagerCell> weak = std::static_pointer_cast<SubgroupManagerCell>(shared_from_this());
  deleteButton_->addTarget(
      [weak](plat::Control&) {
        if (auto cell = weak.lock()) cell->clearTextField();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(deleteButton_);
  const double width = plat::Screen::main().bounds().width();
  // Placed from the screen's width, not the cell's. On a screen 375 wide the icon starts at x 342
  // and the line below runs from 16 to the right edge.
  iconView_ = std::make_shared<plat::ImageView>(plat::Rect{{width - 33, 16}, {20, 11}});
  contentView()->addSubview(iconView_);
  auto line = std::make_shared<plat::View>(plat::Rect{{16, 43}, {width - 16, 0.5}});
  line->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(line);
}

void SubgroupManagerCell::setSubgroupInfo(const std::string& name) {
  clearTextField();
  groupNameTextField_->setText(name);
  // Keeps the name as it was set; clearTextField empties the field but leaves this alone.
  originalName_ = name;
}

void SubgroupManagerCell::clearTextField() {
  groupNameTextField_->setText("");
}

// The field is enabled only while editing, so outside edit mode a tap on it does not reach the
// delegate.
void SubgroupManagerCell::setEditStyle(bool editing) {
  setSelectionStyle(editing ? SelectionStyle::Default : SelectionStyle::None);
  groupNameTextField_->setEnabled(editing);
}

// Both branches set image and frame, because a reused cell may come from a row with the other
// look. Only x is kept; height and y change with the image.
void SubgroupManagerCell::setShowLockIcon(bool show) {
  showLockIcon_ = show;
  const double x = iconView_->frame().x();
  if (show) {
    iconView_->setImage(IMBundleManager::imageNamed("groupmanager_lock.png"));
    iconView_->setFrame({{x, 12}, {16, 20}});
  } else {
    iconView_->setImage(plat::Image());
    iconView_->setFrame({{x, 16}, {20, 11}});
  }
}

bool SubgroupManagerCell::textFieldShouldBeginEditing(plat::TextField&) {
  // With a live delegate the tap is handed over and false keeps the keyboard away. Without one the
  // field edits inline and the clear button appears.
  if (auto d = delegate_.lock()) {
    d->subgroupManagerCell(*this);
    return false;
  }
  deleteButton_->setHidden(false);
  return true;
}

void SelectSubGroupCell::initSubViews() {
  subGroupName_ = std::make_shared<plat::Label>();
  subGroupName_->setFont(plat::Font::systemFont(15));
  subGroupName_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  subGroupName_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(subGroupName_);
  selectedImageView_ = std::make_shared<plat::ImageView>();
  selectedImageView_->setImage(IMBundleManager::imageNamed("general_bottom_icon_erp_pressed.png"));
  selectedImageView_->setHidden(true);
  contentView()->addSubview(selectedImageView_);
  lineImageView_ = std::make_shared<plat::View>();
  lineImageView_->setBackgroundColor(qyv_colorWithHexString("d3d3d3"));
  contentView()->addSubview(lineImageView_);
}

// Frames follow the current bounds. In a cell 375 by 50 the name sits at y 10, the check image at
// x 328 and y 13.5, and the line at y 49.
void SelectSubGroupCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect b = bounds();
  subGroupName_->setFrame({{16, (b.height() - 30) / 2}, {270, 30}});
  selectedImageView_->setFrame({{b.width() - 47, (b.height() - 23) / 2}, {23, 23}});
  lineImageView_->setFrame({{0, b.height() - 1}, {b.width(), 1}});
}
