/*
 * Draws a foldable group header whose arrow state is also the record of whether the group is open.
 * A tap flips that state first and then calls the delegate, so a delegate that reloads its list
 * reads the new value. A long press shows a one-item menu whose action goes to the same delegate.
 * The delegate is held weakly, and with none set the arrow still flips.
 */
#include "im/ui/addressbook/FriendListSectionHeaderView.h"

#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/MenuController.h"
#include "uikit/QYVHexColors.h"

std::shared_ptr<FriendListSectionHeaderView> FriendListSectionHeaderView::create(plat::Rect frame) {
  auto header = std::make_shared<FriendListSectionHeaderView>(frame);
  // build() calls shared_from_this() for its gesture closures, which needs a shared owner; that is
  // why it runs here and not in the constructor.
  header->build();
  return header;
}

void FriendListSectionHeaderView::build() {
  setBackgroundColor(plat::Color::clearColor());
  expandImageView_ = std::make_shared<plat::ImageView>();
  addSubview(expandImageView_);
  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setFont(plat::Font::systemFont(15));
  titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  titleLabel_->setTextAlignment(plat::TextAlignment::Left);
  addSubview(titleLabel_);
  peopleNumLabel_ = std::make_shared<plat::Label>();
  peopleNumLabel_->setFont(plat::Font::systemFont(12));
  peopleNumLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  peopleNumLabel_->setTextAlignment(plat::TextAlignment::Right);
  addSubview(peopleNumLabel_);
  peopleImage_ = std::make_shared<plat::ImageView>();
  peopleImage_->setImage(IMBundleManager::imageNamed("peopleNum.png"));
  addSubview(peopleImage_);
  setArrowStatus(false);
  std::weak_ptr<FriendListSectionHeaderView> weak =
      std::static_pointer_cast<FriendListSectionHeaderView>(shared_from_this());
  addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](auto&) {
    if (auto self = weak.lock()) self->tapped();
  }));
  auto press = std::make_shared<plat::LongPressGestureRecognizer>([weak](plat::GestureRecognizer& gesture) {
    // The recognizer reports several states during one press; acting on Began alone opens the menu
    // once, while the finger is still down.
    if (gesture.state() != plat::GestureRecognizer::State::Began) return;
    if (auto self = weak.lock()) self->showMenu();
  });
  press->setMinimumPressDuration(0.3);
  // A finger that drifts more than one point before the time is up fails the press, which keeps
  // scrolling apart from asking for the menu.
  press->setAllowableMovement(1);
  addGestureRecognizer(press);
}

void FriendListSectionHeaderView::setArrowStatus(bool expanded) {
  arrowStatus_ = expanded;
  expandImageView_->setImage(
      IMBundleManager::imageNamed(expanded ? "addr_arrow_unfold.png" : "addr_arrow_stowed.png"));
}

void FriendListSectionHeaderView::setTitleWithName(const std::string& name, std::int64_t friendNum) {
  titleLabel_->setText(name);
  peopleNumLabel_->setText(std::to_string(friendNum));
}

void FriendListSectionHeaderView::tapped() {
  setArrowStatus(!arrowStatus_);
  if (auto d = delegate_.lock()) d->clickSectionHeader();
}

void FriendListSectionHeaderView::showMenu() {
  // The edit menu belongs to the first responder, hence canBecomeFirstResponder() answers true.
  becomeFirstResponder();
  std::weak_ptr<FriendListSectionHeaderViewDelegate> weakDelegate = delegate_;
  auto& menu = plat::MenuController::sharedMenuController();
  menu.setMenuItems({{IMBundleManager::localizedText("GroupManagerViewController_TitleBar_Name"), kMenuAction,
                      [weakDelegate] {
                        if (auto d = weakDelegate.lock()) d->clickSubgroup();
                      }}});
  const auto parent = superview();
  menu.setTargetRect(frame(), parent ? parent : std::static_pointer_cast<plat::View>(shared_from_this()));
  menu.setMenuVisible(true, true);
}

void FriendListSectionHeaderView::layoutSubviews() {
  const plat::Rect b = bounds();
  expandImageView_->setFrame({{14, (b.height() - 12) / 2}, {12, 12}});
  titleLabel_->setFrame({{expandImageView_->frame().maxX() + 15, 0}, {200, b.height()}});
  peopleImage_->setFrame({{b.width() - 15 - 16, (b.height() - 16) / 2}, {16, 16}});
  // On a 320-wide header the icon starts at 289, which leaves the count 289 - 6 - 200 = 83; below
  // a width of 237 the difference turns negative and is clamped to 0.
  peopleNumLabel_->setFrame({{200, 0}, {std::max(0.0, peopleImage_->frame().x() - 6 - 200), b.height()}});
}

void FriendListSectionHeaderView::drawRect(const plat::Rect& rect) {
  auto& context = plat::GraphicsContext::current();
  context.setFillColor(qyv_colorWithHexString("f9f9f9").value_or(plat::Color::whiteColor()));
  context.fillRect(rect);
  context.setFillColor(qyv_colorWithHexString("dfdfdf").value_or(plat::Color::grayColor()));
  // Painted after the fill, which would otherwise cover it: the bottom point of the header, y 43
  // at height 44.
  context.fillRect({{0, bounds().height() - 1}, {bounds().width(), 1}});
}
