/*
 * Builds the overlay's views once, then routes touches and typing among them. Each edit goes
 * through textViewDidChange to the counter, while onSubmitAction measures the text again itself,
 * hands it to submitBlock and closes through goResignKeyboard. Closing only detaches the view, so
 * the typed text survives until clearInputText is called. The callbacks and delegates need a
 * shared_ptr to this view, so instances must come from initWithFrame.
 */
#include "social/activity/ui/DoCommentView.h"

#include "platform/base/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"
#include "uikit/QYVHexColors.h"
#include "uikit/QYVToastHud.h"

namespace {

using activity_views::color;
using activity_views::rect;

std::string text(const char* key) {
  return ActivityComponentHelper::localizedString(key);
}

// counterOf(12) gives "12/140". ctrlCharCountLbl relies on the suffix being exactly four units
// long, and the limit is spelled out here, so a change of kMaxLength has to be made here too.
std::string counterOf(long length) {
  return std::to_string(length) + "/140";
}

}  // namespace

std::shared_ptr<DoCommentView> DoCommentView::initWithFrame(const plat::Rect& frame) {
  // Two steps, because build() calls shared_from_this(), which works only once a shared_ptr owns
  // the object, not inside the constructor.
  auto view = std::make_shared<DoCommentView>(frame);
  view->build();
  return view;
}

DoCommentView::DoCommentView(const plat::Rect& frame) : plat::View(frame) {}

void DoCommentView::build() {
  const auto self = std::static_pointer_cast<DoCommentView>(shared_from_this());
  // The controls and the recognizer belong to this view, so their callbacks hold it weakly; a
  // strong capture would form a cycle and keep the overlay alive for good.
  const std::weak_ptr<DoCommentView> weak = self;
  const double w = bounds().width();
  setBackgroundColor(qyv_colorWithHexString("000", 0.7));

  // A screen of exactly 480 points still gets the short panel; only taller ones get 230.
  const double panelHeight = activity_views::screenHeight() > 480 ? kTallPanelHeight : kShortPanelHeight;
  containerView_ = std::make_shared<plat::View>(rect(15, 57, w - 30, panelHeight));
  containerView_->setBackgroundColor(color("activity_common_background"));
  addSubview(containerView_);

  const double panelWidth = containerView_->bounds().width();
  headerView_ = std::make_shared<plat::View>(rect(0, 0, panelWidth, 35));
  headerView_->setBackgroundColor(color("activity_docommentview_headerview_bg"));
  containerView_->addSubview(headerView_);
  // Ends 55 points before the right edge, which leaves the 50-point send button free with a gap of
  // 5.
  headerControl_ = std::make_shared<plat::Control>(rect(0, 0, panelWidth - 55, 35));
  headerControl_->addTarget(
      [weak](plat::Control&) {
        if (auto view = weak.lock()) view->resignKeyboard();
      },
      plat::kTouchUpInside);
  headerView_->addSubview(headerControl_);
  auto title = activity_views::label(rect(0, 0, panelWidth, 35), 15, "activity_docommentview_label");
  title->setTextAlignment(plat::TextAlignment::Center);
  title->setText(text("commentview_docomment"));
  // The title covers the whole header and lies over headerControl_, so it must let touches through
  // for the control to get them.
  title->setUserInteractionEnabled(false);
  headerView_->addSubview(title);
  submitButton_ = std::make_shared<plat::Button>(rect(panelWidth - 50, 0, 50, 35));
  submitButton_->setTitle(text("commentview_do_submit"));
  submitButton_->titleLabel()->setFont(plat::Font::systemFont(13));
  if (auto c = color("activity_docommnetview_submitbtn_normal")) submitButton_->setTitleColor(*c);
  if (auto c = color("activity_docommnetview_submibtn_high"))
    submitButton_->setTitleColor(*c, plat::kStateHighlighted);
  submitButton_->addTarget(
      [weak](plat::Control&) {
        if (auto view = weak.lock()) view->onSubmitAction();
      },
      plat::kTouchDown);
  headerView_->addSubview(submitButton_);

  // In the tall panel the field is 230 - 55 = 175 high and runs from 45 to 220, 10 points above
  // the panel's lower edge.
  const plat::Rect field = rect(17, 45, panelWidth - 34, panelHeight - 55);
  charCountLbl_ = activity_views::label(rect(field.maxX() - 84, field.maxY() - 14, 84, 14), 12);
  charCountLbl_->setTextAlignment(plat::TextAlignment::Right);
  containerView_->addSubview(charCountLbl_);
  textView_ = PlaceholderTextView::initWithFrame(field);
  // The text view is added after the count label and lies over it; an opaque background would hide
  // the count in its corner.
  textView_->setBackgroundColor(plat::Color::clearColor());
  textView_->setPlaceholder(text("commentview_text_placeholder"));
  textView_->setPlaceholderFont(plat::Font::systemFont(12));
  textView_->setFont(plat::Font::systemFont(12));
  textView_->setDelegate(std::static_pointer_cast<plat::TextViewDelegate>(self));
  containerView_->addSubview(textView_);
  ctrlCharCountLbl(counterOf(0), 0);

  auto tap = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto view = weak.lock()) view->goResignKeyboard();
  });
  // As delegate, shouldReceiveTouch limits this tap to the backdrop. Without it a tap inside the
  // panel would close the overlay as well.
  tap->setDelegate(std::static_pointer_cast<plat::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tap);
}

void DoCommentView::showKeyboard() {
  textView_->becomeFirstResponder();
}

void DoCommentView::resignKeyboard() {
  textView_->resignFirstResponder();
}

// Detaching may release the last reference to the view, so a caller that still uses it afterwards
// has to hold its own.
void DoCommentView::goResignKeyboard() {
  textView_->resignFirstResponder();
  removeFromSuperview();
}

// Placeholder and count are reset by hand, so nothing here depends on a change callback arriving.
// The overlay is neither closed nor does it lose the keyboard.
void DoCommentView::clearInputText() {
  textView_->setText("");
  textView_->setPlaceholder(text("commentview_text_placeholder"));
  textView_->PlaceholderLabel()->setHidden(false);
  ctrlCharCountLbl(counterOf(0), 0);
}

void DoCommentView::onSubmitAction() {
  // A copy, so the block may clear the field while it still reads the text it was given.
  const std::string current = textView_->text();
  // Length is in UTF-16 units, so an emoji outside the basic plane counts as two. 140 units pass
  // and 141 are refused; empty text passes too and reaches the block.
  if (static_cast<long>(plat::text::utf16Length(current)) > kMaxLength) {
    QYVToastHud::instance()->show(true, text("commentview_content_too_long"),
                                  std::static_pointer_cast<plat::View>(shared_from_this()),
                                  QYVToastHud::kInViewDelay);
    return;
  }
  // The block may drop the owner's reference or remove the overlay; this one keeps the object
  // alive until goResignKeyboard has returned.
  const auto keep = shared_from_this();
  if (submitBlock) submitBlock(current);
  goResignKeyboard();
}

void DoCommentView::textViewDidChange(plat::TextView& view) {
  // The same unit as in onSubmitAction, so the count turns red exactly when sending would be
  // refused.
  const auto length = static_cast<long>(plat::text::utf16Length(view.text()));
  ctrlCharCountLbl(counterOf(length), length);
}

void DoCommentView::ctrlCharCountLbl(const std::string& counter, long textLength) {
  plat::AttributedString shown(counter);
  const std::size_t units = shown.length();
  // Colours everything before "/140": "12/140" has 6 units, so the first 2 are marked. The check
  // also keeps the unsigned subtraction from wrapping on a shorter string.
  if (units > 4) {
    const plat::Color mark =
        textLength <= kMaxLength ? plat::Color::rgb255(255, 165, 0) : plat::Color::rgb255(255, 0, 0);
    shown.addColor(plat::Range{0, units - 4}, mark);
  }
  charCountLbl_->setText(counter);
  charCountLbl_->setAttributedText(shown);
}

bool DoCommentView::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch& touch) {
  // The touch is converted to the panel's own coordinates, hence the comparison with bounds and
  // not frame.
  return !containerView_->bounds().contains(touch.locationInView(containerView_.get()));
}
