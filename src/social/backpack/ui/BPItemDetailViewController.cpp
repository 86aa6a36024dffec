/*
 * Shows one backpack item in a centred box over a dimmed page, with its picture, name, count,
 * description and the use and send buttons it allows. The views are built once in initSubViews;
 * setItem then fills them and has placeContent work out the frames again, since positions depend
 * on text widths and on which buttons are hidden. Layout passes only recentre the box. Taps go to
 * a weakly held delegate, which also decides whether it closes the page itself.
 */
#include "social/backpack/ui/BPItemDetailViewController.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "social/backpack/ui/BackpackViews.h"

namespace {

constexpr double kInset = 10;
// Picture inset, picture width and gap: text starts at 110, clear of the 90 wide picture placed at
// 10.
constexpr double kTextLeft = 10 + 90 + 10;

std::shared_ptr<plat::Label> makeLabel(double size, const std::string& colorKey) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(size));
  label->setBackgroundColor(plat::Color::clearColor());
  // A key without a colour leaves the label's own default in place.
  if (const auto color = BackpackUtil::colorWithKey(colorKey)) label->setTextColor(*color);
  return label;
}

// The image name is a stem: backpack_model_use gives backpack_model_use.png for the normal state
// and backpack_model_use_highlight.png for the pressed one.
std::shared_ptr<plat::Button> makeButton(const std::string& image, const std::string& titleKey,
                                         double minimumScale, const std::string& colorKey) {
  auto button = std::make_shared<plat::Button>();
  button->setBackgroundImage(BackpackUtil::imageNamed(image + ".png"), plat::kStateNormal);
  button->setBackgroundImage(BackpackUtil::imageNamed(image + "_highlight.png"), plat::kStateHighlighted);
  button->setTitle(BackpackUtil::localizedString(titleKey));
  button->titleLabel()->setFont(plat::Font::systemFont(12));
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  // The smallest scale applies to the 12 point font: 10.0 / 12 lets a long title shrink to 10
  // points, and 0.75 to 9.
  button->titleLabel()->setMinimumScaleFactor(minimumScale);
  if (const auto color = BackpackUtil::colorWithKey(colorKey)) button->setTitleColor(*color);
  return button;
}

}  // namespace

void BPItemDetailViewController::viewDidLoad() {
  initSubViews();
}

void BPItemDetailViewController::initSubViews() {
  const auto page = view();
  page->setBackgroundColor(std::nullopt);
  // The recognizer and button callbacks are held by views that this controller owns, so they
  // capture it weakly to avoid a cycle.
  std::weak_ptr<BPItemDetailViewController> weak =
      std::static_pointer_cast<BPItemDetailViewController>(shared_from_this());

  // The dimming layer is a sibling of the box, not its parent: its alpha would otherwise fade the
  // box too, and its tap recognizer would also cover the box.
  modelView_ = std::make_shared<plat::View>(page->bounds());
  modelView_->setBackgroundColor(plat::Color::blackColor());
  modelView_->setAlpha(0.7);
  modelView_->setAutoresizingMask(plat::kFlexibleSize);
  modelView_->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
        if (const auto me = weak.lock()) me->onCloseModelView();
      }));
  page->addSubview(modelView_);

  mainView_ = std::make_shared<plat::View>(plat::Rect{0, 0, kBoxWidth, kBoxHeight});
  page->addSubview(mainView_);
  frameView_ = std::make_shared<plat::ImageView>(zxu_stretchableImageWithCapInsets(
      BackpackUtil::imageNamed("backpack_model_frame.png"), {10, 10, 0, 0}));
  frameView_->setFrame(mainView_->bounds());
  mainView_->addSubview(frameView_);

  itemImageView_ = std::make_shared<plat::ImageView>(plat::Rect{10, 20, 90, 90});
  itemImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  mainView_->addSubview(itemImageView_);

  itemNameLabel_ = makeLabel(13, "detail_itemName");
  itemNameLabel_->setNumberOfLines(1);
  mainView_->addSubview(itemNameLabel_);

  itemCountBgView_ = std::make_shared<plat::ImageView>(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("backpack_flower_count.png"), {0, 8, 0, 0}));
  mainView_->addSubview(itemCountBgView_);
  itemCountLabel_ = makeLabel(10, "detail_itemCount");
  itemCountLabel_->setTextAlignment(plat::TextAlignment::Center);
  // A child of the badge picture, so its frame is given in the badge's own coordinates and moves
  // along with it.
  itemCountBgView_->addSubview(itemCountLabel_);

  itemDescriptionLabel_ = makeLabel(11, "detail_itemDescription");
  itemDescriptionLabel_->setNumberOfLines(4);
  mainView_->addSubview(itemDescriptionLabel_);

  useButton_ = makeButton("backpack_model_use", "BPItemDetailViewController_Button_Text_Use", 10.0 / 12,
                          "detail_button_use");
  useButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->useButtonHandle();
      },
      plat::kTouchUpInside);
  mainView_->addSubview(useButton_);
  sendButton_ = makeButton("backpack_model_present", "BPItemDetailViewController_Button_Text_Send", 0.75,
                           "detail_button_send");
  sendButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->giveButtonHandle();
      },
      plat::kTouchUpInside);
  mainView_->addSubview(sendButton_);
  // Gives the views frames before any item is set; setItem repeats it with the real texts.
  placeContent();
}

void BPItemDetailViewController::viewDidLayoutSubviews() {
  // A layout pass may come before the box has been built.
  if (!mainView_) return;
  const plat::Size size = view()->bounds().size;
  // Half of the spare room goes on each side: a page 40 wider than the box puts it at x 20. The
  // content is placed relative to the box and needs no new layout.
  mainView_->setFrame({(size.width - kBoxWidth) / 2, (size.height - kBoxHeight) / 2, kBoxWidth, kBoxHeight});
}

// Needs the texts and the hidden state of the send button to be final, as the frames are derived
// from both.
void BPItemDetailViewController::placeContent() {
  const double right = kBoxWidth - kInset;
  const plat::Font& countFont = itemCountLabel_->font();
  // 4 points of padding on each side of the digits: a count 12 wide gives a badge of 20.
  const double badgeWidth = plat::TextMetrics::width(itemCountLabel_->text(), countFont) + 8;
  const double nameHeight = plat::TextMetrics::lineHeight(itemNameLabel_->font());
  // The badge keeps its width; a long name gives way to it.
  const double nameRoom = std::max(0.0, right - badgeWidth - 4 - kTextLeft);
  const double nameWidth =
      std::min(plat::TextMetrics::width(itemNameLabel_->text(), itemNameLabel_->font()), nameRoom);
  itemNameLabel_->setFrame({kTextLeft, 30, nameWidth, nameHeight});
  itemCountBgView_->setFrame({kTextLeft + nameWidth + 4, 31, badgeWidth, 14});
  itemCountLabel_->setFrame(itemCountBgView_->bounds());

  const double descriptionWidth = right - kTextLeft;
  // The huge height leaves only the width as a constraint, so the label answers with the height
  // its text needs.
  const double descriptionHeight = itemDescriptionLabel_->sizeThatFits({descriptionWidth, 1e6}).height;
  itemDescriptionLabel_->setFrame({kTextLeft, 30 + nameHeight + 5, descriptionWidth, descriptionHeight});

  const double buttonTop = kBoxHeight - 15 - kButtonHeight;
  const plat::Rect sendPlace{right - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight};
  sendButton_->setFrame(sendPlace);
  // Without a send button, the use button moves into its place at the right edge instead of
  // leaving a gap there.
  useButton_->setFrame(
      sendButton_->isHidden() ? sendPlace : plat::Rect{kTextLeft, buttonTop, kButtonWidth, kButtonHeight});
}

void BPItemDetailViewController::setItem(BPItem item) {
  item_ = std::move(item);
  // Called for its effect: asking for the view gets it loaded, and viewDidLoad creates the labels
  // and buttons used below. An item can thus be set before the page is shown.
  view();
  const auto& type = item_.bpItemType;
  bp_views::setItemImage(itemImageView_, type);
  itemNameLabel_->setText(type ? type->title : std::string());
  itemCountLabel_->setText(std::to_string(item_.itemNum));
  // The item's own code takes precedence over the note of its type; with neither, the description
  // is empty.
  itemDescriptionLabel_->setText(!zxu_stringIsEmpty(item_.code) ? item_.code
                                                                : (type ? type->note : std::string()));
  // An item whose type is unknown offers no buttons, since the type is what permits each action.
  useButton_->setHidden(!(type && type->isShowForUseButton));
  sendButton_->setHidden(!(type && type->isShowForSendButton));
  // Last, because the name and badge widths and the use button's place follow from what was just
  // set.
  placeContent();
}

void BPItemDetailViewController::onCloseModelView() {
  const auto host = delegate_.lock();
  // The host closes the page only if it says it handles that. With no host, or one that declines,
  // the page dismisses itself without animation, so a tap beside the box always has an effect.
  if (host && host->answersClose()) {
    host->onCloseItemDetailViewController();
    return;
  }
  dismissViewController(false);
}

void BPItemDetailViewController::useButtonHandle() {
  // Passes the item as it is at the time of the tap and does nothing when the host is gone. The
  // page stays open unless the host closes it.
  if (const auto host = delegate_.lock()) host->onUseItem(item_);
}

void BPItemDetailViewController::giveButtonHandle() {
  if (const auto host = delegate_.lock()) host->onSendItem(item_);
}
