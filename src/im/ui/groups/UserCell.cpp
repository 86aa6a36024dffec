/*
 * Builds, dresses and lays out the reusable person row and its group member variant. The subviews
 * are made once by initSubViews, while the right-hand button is made on the first style call and
 * then redressed in place. The stored style drives three things that must stay in step: the
 * button's pictures, its frame in layoutSubviews and the delegate method a tap reaches. The member
 * cell lets the base lay out first and then makes room for its role text.
 */
#include "im/ui/groups/UserCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/image/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVHexColors.h"

namespace {

plat::Image skin(const char* name) {
  return IMBundleManager::imageNamed(name);
}
// The application's own image catalogue, apart from the component skin.
plat::Image app(const char* name) {
  return plat::Image::named(name);
}
constexpr double kBadgeSide = 20;

}  // namespace

// Has to run before any layout or setNotifyNum, which use these subviews without null checks. It
// needs a shared_ptr to the cell already in place for shared_from_this(), which is why create()
// calls it after make_shared rather than from the constructor.
void UserCell::initSubViews() {
  auto selected = std::make_shared<plat::View>(frame());
  selected->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  setSelectedBackgroundView(selected);
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));

  ivAvatar_ = std::make_shared<CircleAvatarView>();
  addSubview(ivAvatar_);
  btnFaceContent_ = std::make_shared<plat::Button>();
  const std::weak_ptr<UserCell> weak = std::static_pointer_cast<UserCell>(shared_from_this());
  btnFaceContent_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->onFaceClick();
      },
      plat::kTouchUpInside);
  addSubview(btnFaceContent_);
  ivStatus_ = std::make_shared<plat::ImageView>();
  addSubview(ivStatus_);

  lbName_ = std::make_shared<plat::Label>();
  lbName_->setBackgroundColor(plat::Color::clearColor());
  lbName_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  lbName_->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  lbName_->setFont(IMBundleManager::fontWithKey("character_4"));
  lbName_->setTextAlignment(plat::TextAlignment::Left);
  addSubview(lbName_);
  lbMemo_ = std::make_shared<plat::Label>();
  lbMemo_->setBackgroundColor(plat::Color::clearColor());
  lbMemo_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  lbMemo_->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  lbMemo_->setFont(IMBundleManager::fontWithKey("character_5"));
  lbMemo_->setTextAlignment(plat::TextAlignment::Left);
  lbMemo_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  addSubview(lbMemo_);

  lbNotify_ = std::make_shared<CountBubble>();
  addSubview(lbNotify_);

  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  // Unlike the labels and images, which are children of the cell itself, the separator goes into
  // the content view, so layoutSubviews has to convert its position.
  contentView()->addSubview(lineView_);
}

void UserCell::setEbuttonStyle(std::int32_t style) {
  ebuttonStyle_ = style;
  dressButton();
}

void UserCell::initButtonWithStyle(std::int32_t style) {
  ebuttonStyle_ = style;
  dressButton();
}

// The tap handler is attached only when the button is made, so restyling never leads to a double
// report, and calling setEbuttonStyle and initButtonWithStyle in a row, as create() does, just
// dresses the button twice. Each visible style sets backgrounds, images and title afresh, because
// the button may still carry those of the style before.
void UserCell::dressButton() {
  if (!btnAdd_) {
    btnAdd_ = std::make_shared<plat::Button>();
    btnAdd_->setHidden(true);
    const std::weak_ptr<UserCell> weak = std::static_pointer_cast<UserCell>(shared_from_this());
    btnAdd_->addTarget(
        [weak](plat::Control&) {
          if (const auto self = weak.lock()) self->onAddClick();
        },
        plat::kTouchUpInside);
    addSubview(btnAdd_);
  }
  auto& b = *btnAdd_;
  b.titleLabel()->setFont(plat::Font::systemFont(14));
  b.setTitleColor(IMBundleManager::colorWithKey("color_7"), plat::kStateNormal);
  // The check box and radio styles have no background of their own; without this, a button that
  // was Add or Delete earlier would keep its old one.
  const auto clear = [&b] {
    b.setBackgroundImage(plat::Image(), plat::kStateNormal);
    b.setBackgroundImage(plat::Image(), plat::kStateHighlighted);
  };
  switch (ebuttonStyle_) {
    case eUserCellButtonStyleAdd:
      b.setHidden(false);
      b.setBackgroundImage(zxu_stretchableImageWithCapInsets(skin("loginButton.png"), {13, 5, 0, 0}),
                           plat::kStateNormal);
      b.setBackgroundImage(zxu_stretchableImageWithCapInsets(skin("loginButton_clicked.png"), {13, 5, 0, 0}),
                           plat::kStateHighlighted);
      b.setImage(app("cell_add.png"), plat::kStateNormal);
      b.setImage(app("cell_add.png"), plat::kStateHighlighted);
      b.setTitle("", plat::kStateNormal);
      break;
    case eUserCellButtonStyleDelete:
      b.setHidden(false);
      b.setBackgroundImage(zxu_stretchableImageWithCapInsets(skin("buttonDelete.png"), {16, 5, 16, 5}),
                           plat::kStateNormal);
      b.setBackgroundImage(
          zxu_stretchableImageWithCapInsets(skin("buttonDelete_clicked.png"), {16, 5, 16, 5}),
          plat::kStateHighlighted);
      b.setImage(plat::Image(), plat::kStateNormal);
      b.setImage(plat::Image(), plat::kStateHighlighted);
      b.setTitle(IMBundleManager::localizedText("RecentCell_btn_Title_Delete"), plat::kStateNormal);
      break;
    case eUserCellButtonStyleCheckBox:
      b.setHidden(false);
      clear();
      b.setImage(skin("checkbox_off.png"), plat::kStateNormal);
      b.setImage(skin("checkbox_off_selected.png"), plat::kStateHighlighted);
      b.setTitle("", plat::kStateNormal);
      break;
    case eUserCellButtonStyleRadio:
      b.setHidden(false);
      clear();
      b.setImage(app("optionButton.png"), plat::kStateNormal);
      b.setImage(app("optionButton_selected.png"), plat::kStateHighlighted);
      b.setTitle("", plat::kStateNormal);
      break;
    // Only hides the button; its pictures and frame stay as they were, which does no harm because
    // layout counts a hidden button as zero wide.
    default:
      b.setHidden(true);
      break;
  }
  // The style decides the button's frame and with it the width left for the name and memo, so the
  // row must be laid out again.
  setNeedsLayout();
}

void UserCell::setNotifyNum(std::int32_t count) {
  lbNotify_->setNotifyNum(count);
}

// Same as doSelect for a check box except that the ticked state uses the grey picture. Neither
// method records the selection: dressing the button again brings back the unticked picture, so the
// owner must set the style first and the selection after it.
void UserCell::doInitialSelect(bool selected) {
  if (!btnAdd_) return;
  if (selected) {
    btnAdd_->setImage(skin("checkbox_on_gray.png"), plat::kStateNormal);
    btnAdd_->setImage(skin("checkbox_on_gray.png"), plat::kStateHighlighted);
  } else {
    btnAdd_->setImage(skin("checkbox_off.png"), plat::kStateNormal);
    btnAdd_->setImage(skin("checkbox_off_selected.png"), plat::kStateHighlighted);
  }
}

void UserCell::doSelect(bool selected) {
  if (!btnAdd_) return;
  if (ebuttonStyle_ == eUserCellButtonStyleRadio) {
    btnAdd_->setImage(app("optionButton.png"), plat::kStateNormal);
    btnAdd_->setImage(app("optionButton_selected.png"), plat::kStateHighlighted);
  } else if (selected) {
    btnAdd_->setImage(skin("checkbox_on.png"), plat::kStateNormal);
    btnAdd_->setImage(skin("checkbox_on_selected.png"), plat::kStateHighlighted);
  } else {
    btnAdd_->setImage(skin("checkbox_off.png"), plat::kStateNormal);
    btnAdd_->setImage(skin("checkbox_off_selected.png"), plat::kStateHighlighted);
  }
}

void UserCell::onFaceClick() {
  const auto d = delegate_.lock();
  if (d && indexPath_) d->userfaceDidClickWithIndexPath(*indexPath_);
}

// The style at the moment of the tap picks the report, and check box and radio share one. The
// report carries no selected state, so the owner has to work out the new one and show it through
// doSelect.
void UserCell::onAddClick() {
  const auto d = delegate_.lock();
  if (!d || !indexPath_) return;
  switch (ebuttonStyle_) {
    case eUserCellButtonStyleAdd:
      d->addButtonDidClickWithIndexPath(*indexPath_);
      break;
    case eUserCellButtonStyleDelete:
      d->deleteButtonDidClickWithIndexPath(*indexPath_);
      break;
    case eUserCellButtonStyleCheckBox:
    case eUserCellButtonStyleRadio:
      d->selectButtonDidClickWithIndexPath(*indexPath_);
      break;
    default:
      break;
  }
}

void UserCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const double W = bounds().size.width;
  const double H = bounds().size.height;
  ivAvatar_->setFrame({{30, 8}, {40, 40}});
  btnFaceContent_->setFrame({{32, 10}, {36, 36}});
  ivStatus_->setFrame({{53, 31}, {15, 15}});
  if (btnAdd_) {
    if (ebuttonStyle_ == eUserCellButtonStyleAdd || ebuttonStyle_ == eUserCellButtonStyleDelete)
      btnAdd_->setFrame({{W - 70, (H - 30) / 2}, {50, 30}});
    else if (ebuttonStyle_ == eUserCellButtonStyleCheckBox || ebuttonStyle_ == eUserCellButtonStyleRadio)
      btnAdd_->setFrame({{W - 43, (H - 23) / 2}, {23, 23}});
  }
  // The texts end where the button begins. With W = 320, an Add button starts at 250 and the name
  // is 320 - 100 - 50 = 170 wide from 80, ending at 250; a check box starts at 277 and the name
  // ends there too. Without a visible button it ends at 300.
  const double B = btnAdd_ && !btnAdd_->isHidden() ? btnAdd_->frame().size.width : 0;
  // A lone name drops to 18, between the two line positions 8 and 27. This is read at layout time,
  // so a memo filled in later moves the name only at the next layout.
  const double y = lbMemo_->text().empty() ? 18 : 8;
  lbName_->setFrame({{80, y}, {W - 100 - B, 19}});
  lbMemo_->setFrame({{80, 27}, {W - 100 - B, 19}});
  // Centred on the cell's right edge: the badge starts at W - 10 and is 20 wide, so half of it
  // lies outside the bounds.
  lbNotify_->setFrame({{W - kBadgeSide / 2, (H - kBadgeSide) / 2}, {kBadgeSide, kBadgeSide}});
  // The base separator lies in the content view, measured from the cell's edges.
  if (lineView_ && lineView_->superviewPtr() == contentView().get()) {
    const plat::Rect content = contentView()->frame();
    lineView_->setFrame(
        {{70 - content.origin.x, H - 1 - content.origin.y}, {W - 70, 1 / plat::Screen::main().scale()}});
  }
}

void GroupMemberCell::initSubViews() {
  // The base goes first because it creates the separator that setLineView replaces below; in the
  // other order the base would overwrite this one.
  UserCell::initSubViews();
  lbGrade_ = std::make_shared<plat::Label>();
  lbGrade_->setBackgroundColor(plat::Color::clearColor());
  lbGrade_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  lbGrade_->setHighlightedTextColor(IMBundleManager::colorWithKey("color_7"));
  lbGrade_->setFont(plat::Font::systemFont(17));
  lbGrade_->setTextAlignment(plat::TextAlignment::Right);
  addSubview(lbGrade_);
  // Its own separator replaces the base one as `lineView`; the base one stays in the content view.
  auto line = std::make_shared<plat::View>();
  line->setBackgroundColor(qyv_colorWithHexString("#DEDEDE"));
  addSubview(line);
  setLineView(line);
}

void GroupMemberCell::layoutSubviews() {
  // The base call resets the name and memo to full width on each pass. The subtraction at the end
  // relies on that: without it the labels would shrink by G again at every layout.
  UserCell::layoutSubviews();
  const double W = bounds().size.width;
  // Placed by fixed numbers rather than from the height, so it meets the bottom edge only in a row
  // 58 high.
  if (const auto line = lineView()) line->setFrame({{80, 57}, {W - 80, 1}});
  if (lbGrade_->text().empty()) return;
  const bool buttonShown = btnAdd() && !btnAdd()->isHidden();
  if (buttonShown) {
    // No room beside the button: the role is not shown, and the name keeps the user cell's width.
    lbGrade_->setFrame({});
    return;
  }
  // With W = 320 and a role text 40 wide, the role spans 270 to 310, while the name and memo
  // shrink from 220 to 180 and end at 260, leaving a gap of 10.
  const double G = plat::TextMetrics::width(lbGrade_->text(), lbGrade_->font());
  lbGrade_->setFrame({{W - 10 - G, 19}, {G, 19}});
  for (const auto& label : {lbName(), lbMemo()}) {
    plat::Rect f = label->frame();
    f.size.width -= G;
    label->setFrame(f);
  }
}
