/*
 * Keeps a placeholder label in step with the text by listening to the text view's own notices.
 * initWithFrame constructs the view and then runs awakeFromNib, which makes the label and
 * registers the observers; the destructor undoes both. The setters store their value and touch the
 * label only if it exists, so some of them can also run before the set-up.
 */
#include "social/activity/ui/PlaceholderTextView.h"

#include "platform/base/Text.h"
#include "platform/notify/NotificationCenter.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

std::shared_ptr<PlaceholderTextView> PlaceholderTextView::initWithFrame(const plat::Rect& frame) {
  auto view = std::make_shared<PlaceholderTextView>(frame);
  // The set-up calls shared_from_this, which needs an owning shared_ptr, so it can't move into the
  // constructor.
  view->awakeFromNib();
  return view;
}

PlaceholderTextView::PlaceholderTextView(const plat::Rect& frame) : plat::TextView(frame) {}

PlaceholderTextView::~PlaceholderTextView() {
  // The observer blocks hold a raw this, so they must be gone before the object is.
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  if (placeholderLabel_) placeholderLabel_->removeFromSuperview();
}

void PlaceholderTextView::awakeFromNib() {
  const auto self = std::static_pointer_cast<PlaceholderTextView>(shared_from_this());
  const auto center = plat::NotificationCenter::defaultCenter();
  // Compares the sending view by identity, so that typing in another text view neither moves this
  // label nor runs these blocks.
  auto mine = [this](const plat::Notification& notice) {
    return notice.object.as<plat::View>().get() == this;
  };
  center->addObserver(self, plat::kTextViewTextDidChangeNotification,
                      [this, mine](const plat::Notification& n) {
                        if (mine(n)) textChanged();
                      });
  center->addObserver(self, plat::kTextViewTextDidBeginEditingNotification,
                      [this, mine](const plat::Notification& n) {
                        if (mine(n) && BeginBlock) BeginBlock(*this);
                      });
  center->addObserver(self, plat::kTextViewTextDidEndEditingNotification,
                      [this, mine](const plat::Notification& n) {
                        if (mine(n) && EndBlock) EndBlock(*this);
                      });
  placeholderColor_ = ActivityComponentHelper::colorWithKey("activity_placeholdertextview_placeholder");
  placeholderLabel_ = std::make_shared<plat::Label>(activity_views::rect(5, 2, bounds().width() - 10, 30));
  // A placeholder font set earlier wins; otherwise the label takes the text view's font as it is
  // at this moment.
  placeholderLabel_->setFont(placeholderFont_.value_or(font()));
  if (placeholderColor_) placeholderLabel_->setTextColor(*placeholderColor_);
  placeholderLabel_->setText(placeholder_);
  addSubview(placeholderLabel_);
  // The set-up puts the limit back to 1000 and takes the colour from the theme key, so a caller's
  // own limit or colour has to be set after it.
  maxTextLength_ = kDefaultMaxTextLength;
}

void PlaceholderTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  if (!placeholderLabel_) return;
  placeholderLabel_->setText(placeholder_);
  if (placeholder_.empty()) placeholderLabel_->setHidden(true);
}

void PlaceholderTextView::setPlaceholderColor(plat::Color color) {
  placeholderColor_ = color;
  if (placeholderLabel_) placeholderLabel_->setTextColor(color);
}

void PlaceholderTextView::setPlaceholderFont(plat::Font font) {
  placeholderFont_ = font;
  if (placeholderLabel_) placeholderLabel_->setFont(font);
}

void PlaceholderTextView::setText(std::string text) {
  if (!text.empty() && placeholderLabel_) placeholderLabel_->setHidden(true);
  plat::TextView::setText(std::move(text));
}

void PlaceholderTextView::addMaxTextLengthWithMaxLength(long maxLength, Block event) {
  // The limit changes in any case, but an empty event keeps the block that was set before.
  maxTextLength_ = maxLength;
  if (event) eventBlock = std::move(event);
}

void PlaceholderTextView::setUpdateHeight(float height) {
  // Only the height changes; origin and width stay as they are.
  plat::Rect frame = this->frame();
  frame.size.height = height;
  setFrame(frame);
  updateHeight_ = height;
}

void PlaceholderTextView::textChanged() {
  const std::string current = text();
  if (placeholderLabel_) placeholderLabel_->setHidden(!current.empty());
  // Reports and does not cut: with a limit of 1000, a text of 1000 units is quiet, and each change
  // that leaves 1001 or more runs the block. A character outside the basic plane counts as two.
  if (eventBlock && static_cast<long>(plat::text::utf16Length(current)) > maxTextLength_) eventBlock(*this);
}
