/*
 * Builds a search row's views, fills them from a row model and places them by hand. initSubViews
 * must run first, because binding, reuse and layout dereference the views it makes. setViewModel
 * then copies the model's texts, picks the button, the check box or neither, and requests a
 * layout, in which layoutSubviews reads the label texts, showsTitleIcon_ and the model's area
 * widths. After binding, the selection observation keeps the check box image current; changed
 * texts need another setViewModel call.
 */
#include "im/ui/search/CommonSearch/View/CommonSearchCell.h"

#include <algorithm>
#include <cmath>

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CallbackCopy.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kMargin = 10;
constexpr double kAvatarSide = 50;
constexpr double kIconSide = 17;
constexpr double kIconGap = 6;
constexpr double kSubheadGap = 3;
constexpr double kContentGap = 6;
constexpr double kButtonWidth = 58;
constexpr double kButtonHeight = 32;
constexpr double kCheckBoxSide = 23;
// Equals the left edge of the label column, kAvatarSide + 2 * kMargin = 50 + 20 = 70, so the line
// starts under the text. Change it together with those two.
constexpr double kLineLeft = 70;

plat::Image image(const char* name) {
  return IMBundleManager::imageNamed(name);
}

double lineHeightOf(const plat::Font& font) {
  // Rounded up so that a frame of this height is not shorter than the line: 16.7 becomes 17.
  return std::ceil(font.lineHeight());
}

}  // namespace

double CommonSearchCell::getSystemFontLineHeight(double pointSize) {
  return lineHeightOf(plat::Font::systemFont(pointSize));
}

CommonSearchCell::CommonSearchCell(Style style, std::string reuseIdentifier)
    : JWBaseTableViewCell(style, std::move(reuseIdentifier)) {}

CommonSearchCell::~CommonSearchCell() {
  observations_.unobserveAll();
}

void CommonSearchCell::initSubViews() {
  JWBaseTableViewCell::initSubViews();
  // The closures below are held by views that this cell owns, so a strong pointer would form a
  // cycle and keep the cell alive. shared_from_this needs an owning shared_ptr, which is why this
  // cannot run from the constructor.
  const std::weak_ptr<CommonSearchCell> weak = std::static_pointer_cast<CommonSearchCell>(shared_from_this());
  contentView()->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));

  avatar_ = std::make_shared<CircleAvatarView>();
  avatar_->setUserInteractionEnabled(true);
  avatar_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        const auto self = weak.lock();
        if (self) callCopy(self->onAvatarClick_, *self);
      }));
  contentView()->addSubview(avatar_);

  labelContainerView_ = std::make_shared<plat::View>();
  labelContainerView_->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(labelContainerView_);

  searchTitlePrefixImageView_ = std::make_shared<plat::ImageView>();
  searchTitlePrefixImageView_->setImage(image(kDefaultTitleIcon));
  labelContainerView_->addSubview(searchTitlePrefixImageView_);

  searchTitleLabel_ = std::make_shared<plat::Label>();
  searchTitleLabel_->setFont(IMBundleManager::fontWithKey("character_4"));
  searchTitleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  labelContainerView_->addSubview(searchTitleLabel_);

  searchSubheadLabel_ = std::make_shared<plat::Label>();
  searchSubheadLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  searchSubheadLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  searchSubheadLabel_->setTextAlignment(plat::TextAlignment::Left);
  labelContainerView_->addSubview(searchSubheadLabel_);

  searchContentLabel_ = std::make_shared<plat::Label>();
  searchContentLabel_->setFont(IMBundleManager::fontWithKey("character_5"));
  searchContentLabel_->setTextColor(IMBundleManager::colorWithKey("color_4"));
  labelContainerView_->addSubview(searchContentLabel_);

  rightButton_ = plat::Button::withType(plat::Button::Type::Custom);
  // The 5-point edges keep their size and the middle stretches, so the image can fill the 58 by 32
  // button.
  rightButton_->setBackgroundImage(image("publicAccount_cell_follow_bg.png")
                                       .resizableImage({5, 5, 5, 5}, plat::Image::ResizingMode::Stretch));
  rightButton_->setTitleColor(IMBundleManager::colorWithKey("color_3"));
  rightButton_->titleLabel()->setFont(IMBundleManager::fontWithKey("character_5"));
  // Both right-hand controls start hidden; setViewModel decides which one a row shows.
  rightButton_->setHidden(true);
  rightButton_->setUserInteractionEnabled(false);
  rightButton_->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (self) callCopy(self->onRightButtonClick_, *self);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(rightButton_);

  rightCheckBoxButton_ = plat::Button::withType(plat::Button::Type::Custom);
  rightCheckBoxButton_->setImage(image("checkbox_off.png"), plat::kStateNormal);
  rightCheckBoxButton_->setImage(image("checkbox_off_selected.png"), plat::kStateHighlighted);
  rightCheckBoxButton_->setHidden(true);
  rightCheckBoxButton_->addTarget(
      [weak](plat::Control&) {
        const auto self = weak.lock();
        if (self) callCopy(self->onRightCheckBoxButtonClick_, *self);
      },
      plat::kTouchUpInside);
  contentView()->addSubview(rightCheckBoxButton_);

  lineView_ = std::make_shared<plat::View>();
  lineView_->setBackgroundColor(IMBundleManager::colorWithKey("color_8"));
  contentView()->addSubview(lineView_);
}

void CommonSearchCell::setViewModel(std::shared_ptr<CommonSearchCellViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  // Reads viewModel_, so it has to follow the assignment above. It covers later changes, and the
  // current status is drawn further down.
  observeViewModel();
  const CommonSearchCellViewModel empty;
  // A null model binds as a default-constructed one, so the code below needs no null checks. The
  // reference may point at the local, so it must not outlive this call.
  const CommonSearchCellViewModel& model = viewModel_ ? *viewModel_ : empty;
  searchTitleLabel_->setText(model.searchTitle);
  searchSubheadLabel_->setText(model.subhead);
  searchContentLabel_->setText(model.content);
  showsTitleIcon_ = !model.titlePrefixImageName.empty();
  searchTitlePrefixImageView_->setHidden(!showsTitleIcon_);
  if (showsTitleIcon_) searchTitlePrefixImageView_->setImage(image(model.titlePrefixImageName.c_str()));
  // The button wins when both widths are positive. rightLimit tests them in the same order, and
  // the two must agree or the labels would reserve room for the wrong control.
  if (model.rightButtonAreaWidth > 0) {
    showRightButton(model.rightButtonTitle);
    hideRightCheckBoxButton();
  } else if (model.rightCheckBoxAreaWidth > 0) {
    hideRightButton();
    showRightCheckBoxButton(model.selectedStatus());
  } else {
    hideRightButton();
    hideRightCheckBoxButton();
  }
  lineView_->setHidden(model.isLineViewHidden);
  // The texts, the icon and the right-hand area all change the frames, so each binding needs a new
  // layout.
  setNeedsLayout();
}

void CommonSearchCell::observeViewModel() {
  // Dropped first so that a rebound cell stops following its former model; with a null model
  // nothing is observed afterwards.
  observations_.unobserveAll();
  if (!viewModel_) return;
  const std::weak_ptr<CommonSearchCell> weak = std::static_pointer_cast<CommonSearchCell>(shared_from_this());
  observations_.observe(viewModel_, CommonSearchCellViewModel::kSelectedStatusKey, plat::kObserveNew,
                        [weak](const plat::KeyValueChange&) {
                          const auto self = weak.lock();
                          // showRightCheckBoxButton also unhides the box, so without the hidden
                          // test a status change would bring it back on a row that shows the
                          // button, or on a cell already reset for reuse.
                          if (self && self->viewModel_ && !self->rightCheckBoxButton_->isHidden())
                            self->showRightCheckBoxButton(self->viewModel_->selectedStatus());
                        });
}

// Changes the button alone. The room beside the labels comes from the model's area width, so
// calling this directly does not narrow them.
void CommonSearchCell::showRightButton(const std::string& title) {
  rightButton_->setTitle(title, plat::kStateNormal);
  rightButton_->setHidden(false);
  rightButton_->setUserInteractionEnabled(true);
}

void CommonSearchCell::hideRightButton() {
  rightButton_->setTitle("", plat::kStateNormal);
  rightButton_->setHidden(true);
  rightButton_->setUserInteractionEnabled(false);
}

void CommonSearchCell::showRightCheckBoxButton(long status) {
  rightCheckBoxButton_->setHidden(false);
  // Enabled for every status, kSelectedFixed included, so a tap on a fixed box still reaches the
  // callback.
  rightCheckBoxButton_->setUserInteractionEnabled(true);
  switch (status) {
    // Both images are set again because the button may still carry those of another status.
    case CommonSearchCellViewModel::kNotSelected:
      rightCheckBoxButton_->setImage(image("checkbox_off.png"), plat::kStateNormal);
      rightCheckBoxButton_->setImage(image("checkbox_off_selected.png"), plat::kStateHighlighted);
      break;
    case CommonSearchCellViewModel::kSelected:
      rightCheckBoxButton_->setImage(image("chat_chatlist_addfriend_icon_chose.png"), plat::kStateNormal);
      break;
    case CommonSearchCellViewModel::kSelectedFixed:
      // The same image serves both control states, so pressing a fixed box does not change its
      // look.
      rightCheckBoxButton_->setImage(image("checkbox_on_gray.png"), plat::kStateNormal);
      rightCheckBoxButton_->setImage(image("checkbox_on_gray.png"), plat::kStateHighlighted);
      break;
    // An unknown status shows the box with whatever images it had before.
    default:
      break;
  }
}

void CommonSearchCell::hideRightCheckBoxButton() {
  rightCheckBoxButton_->setHidden(true);
  rightCheckBoxButton_->setUserInteractionEnabled(false);
}

void CommonSearchCell::prepareForReuse() {
  JWBaseTableViewCell::prepareForReuse();
  // Cancelled before the image is cleared, so that a load started for the former row does not fill
  // the emptied avatar.
  avatar_->cancelCurrentUidImageLoad();
  avatar_->setImage(std::nullopt);
  onAvatarClick_ = nullptr;
  onRightButtonClick_ = nullptr;
  searchTitleLabel_->setText("");
  searchSubheadLabel_->setText("");
  searchContentLabel_->setText("");
  hideRightButton();
  // The model and its observation stay in place until the next setViewModel; hiding the box here
  // is what makes the observer ignore changes meanwhile.
  hideRightCheckBoxButton();
}

// Measured from the cell's right edge. The labels end kMargin plus the model's area before it,
// while the button is always 58 wide and the check box 23, so a smaller area would let the labels
// run under the control.
double CommonSearchCell::rightLimit() const {
  if (!viewModel_) return kMargin;
  if (viewModel_->rightButtonAreaWidth > 0) return kMargin + viewModel_->rightButtonAreaWidth;
  if (viewModel_->rightCheckBoxAreaWidth > 0) return kMargin + viewModel_->rightCheckBoxAreaWidth;
  return kMargin;
}

void CommonSearchCell::layoutSubviews() {
  JWBaseTableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  const double width = bounds.width();
  const double midY = bounds.height() / 2;
  avatar_->setFrame({{kMargin, midY - kAvatarSide / 2}, {kAvatarSide, kAvatarSide}});

  // The title line: the icon and title by the line-height rule, or the title alone.
  const double titleLine = lineHeightOf(searchTitleLabel_->font());
  double iconTop = 0, titleTop = 0, titleX = 0, lineHeight = titleLine;
  if (showsTitleIcon_) {
    titleX = kIconSide + kIconGap;
    // The taller of icon and title sets the line height and the other is centred in it. A 20-point
    // title puts the 17-point icon at 1.5; a 14-point title moves down 1.5 itself and the line
    // becomes 17.
    if (titleLine >= kIconSide) {
      iconTop = (titleLine - kIconSide) / 2;
    } else {
      titleTop = (kIconSide - titleLine) / 2;
      lineHeight = kIconSide;
    }
  }
  const bool hasSubhead = !searchSubheadLabel_->text().empty();
  const bool hasContent = !searchContentLabel_->text().empty();
  const double containerX = kAvatarSide + 2 * kMargin;
  // A 375-point cell with no right-hand control gives 375 - 10 - 70 = 295. The clamp keeps the
  // width from going negative in a very narrow cell, such as one not yet sized.
  const double containerWidth = std::max(0.0, width - rightLimit() - containerX);
  const double contentHeight = hasContent ? lineHeightOf(searchContentLabel_->font()) : 0;
  const double contentTop = lineHeight + (hasContent ? kContentGap : 0);
  // The two lines are centred as one block: a 20-point title line, the 6-point gap and a 17-point
  // content line make 43, so in a 66-point row the block starts at 33 - 21.5 = 11.5. Without
  // content the gap goes too.
  const double containerHeight = contentTop + contentHeight;
  labelContainerView_->setFrame(
      {{containerX, midY - containerHeight / 2}, {containerWidth, containerHeight}});

  if (showsTitleIcon_) {
    searchTitlePrefixImageView_->setFrame({{0, iconTop}, {kIconSide, kIconSide}});
  } else {
    // The hidden icon shrinks to an empty frame at the title's middle height, and titleX stays 0,
    // so the title takes its place.
    searchTitlePrefixImageView_->setFrame({{0, titleTop + titleLine / 2}, {0, 0}});
  }
  // The title keeps its text; the subhead is cut first.
  const double titleRoom = std::max(0.0, containerWidth - titleX);
  // With 295 points and an icon, titleX is 23 and the room is 272. A 100-point title leaves the
  // subhead 295 - 126 = 169; a 400-point one is cut to 272 and the subhead gets 0.
  const double titleWidth = std::min(searchTitleLabel_->sizeThatFits({}).width, titleRoom);
  searchTitleLabel_->setFrame({{titleX, titleTop}, {titleWidth, titleLine}});
  const double subheadX = titleX + titleWidth + (hasSubhead ? kSubheadGap : 0);
  const double subheadLine = lineHeightOf(searchSubheadLabel_->font());
  searchSubheadLabel_->setFrame({{subheadX, titleTop + (titleLine - subheadLine) / 2},
                                 {std::max(0.0, containerWidth - subheadX), hasSubhead ? subheadLine : 0}});
  searchContentLabel_->setFrame({{0, contentTop}, {containerWidth, contentHeight}});

  // Both controls are placed even while hidden, so showing one later needs no new frame.
  rightButton_->setFrame(
      {{width - kMargin - kButtonWidth, midY - kButtonHeight / 2}, {kButtonWidth, kButtonHeight}});
  rightCheckBoxButton_->setFrame(
      {{width - kMargin - kCheckBoxSide, midY - kCheckBoxSide / 2}, {kCheckBoxSide, kCheckBoxSide}});
  // One device pixel in points, for example 1/3 at scale 3.
  const double hairline = 1 / plat::Screen::main().scale();
  lineView_->setFrame(
      {{kLineLeft, bounds.height() - hairline}, {std::max(0.0, width - kLineLeft), hairline}});
}
