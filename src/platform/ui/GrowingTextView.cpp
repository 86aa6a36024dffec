/*
 * Wraps a text view and keeps its own height fitted to the text. Edits reach Inner, which refuses
 * them or lets them through and then runs textChanged; setText takes that same path from code,
 * while replaceTextSilently stops after the height. The height is measured, clamped, announced and
 * only then animated.
 */
#include "platform/ui/GrowingTextView.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace plat {

// The text view's delegate: offers each edit to the growing view's delegate first.
class GrowingTextView::Inner : public TextViewDelegate {
 public:
  explicit Inner(GrowingTextView& owner) : owner_(owner) {}

  bool shouldChangeText(TextView& view, Range range, const std::string& replacement) override {
    auto d = owner_.delegate();
    if (replacement.empty() && range.length == 0 && view.text().empty())
      return false;  // backspace in empty text
    // A disabled return key is refused here, before the delegate hears of the edit.
    if (replacement == "\n" && !owner_.isReturnKeyEnabled()) return false;
    if (d && !d->growingTextViewShouldChangeText(owner_, range, replacement)) return false;
    // Asked only once the edit itself was allowed, so one return can bring the delegate two calls.
    if (replacement == "\n" && d && d->growingTextViewShouldReturn(owner_)) return false;
    return true;
  }
  void textViewDidChange(TextView&) override { owner_.textChanged(); }

 private:
  GrowingTextView& owner_;
};

// The constructor alone leaves textView_ null, which text() and most other methods dereference;
// create also runs build.
std::shared_ptr<GrowingTextView> GrowingTextView::create(Rect frame) {
  auto view = std::make_shared<GrowingTextView>(frame);
  view->build();
  return view;
}

GrowingTextView::GrowingTextView(Rect frame) : View(frame), minHeight_(frame.height()) {}

void GrowingTextView::build() {
  textView_ = std::make_shared<TextView>(bounds());
  textView_->setAutoresizingMask(kFlexibleWidth | kFlexibleHeight);
  inner_ = std::make_shared<Inner>(*this);
  textView_->setDelegate(inner_);
  addSubview(textView_);
}

void GrowingTextView::setText(std::string text) {
  textView_->setText(std::move(text));
  textChanged();
}

void GrowingTextView::replaceTextSilently(std::string text, Range selection) {
  textView_->setText(std::move(text));
  textView_->setSelectedRange(selection);
  refreshHeight();
}

// With limits of 36 and 70, a wanted 20 gives 36, 50 stays 50 and 90 gives 70. The inner max keeps
// the bounds in order when the maximum is below the minimum, since std::clamp is undefined for
// crossed bounds.
double GrowingTextView::fittingHeight() const {
  const double wanted = textView_->sizeThatFits({bounds().width(), 0}).height;
  return std::clamp(wanted, minHeight_, std::max(minHeight_, maxHeight_));
}

void GrowingTextView::refreshHeight() {
  const double height = fittingHeight();
  if (height == frame().height()) return;
  if (auto d = delegate()) d->growingTextViewWillChangeHeight(*this, static_cast<float>(height));
  // The block doesn't keep the view alive, and it reads the frame when it runs, so only the height
  // is replaced.
  std::weak_ptr<View> weak = std::static_pointer_cast<View>(shared_from_this());
  View::animate(kAnimationDuration, [weak, height] {
    if (auto self = weak.lock()) {
      Rect f = self->frame();
      f.size.height = height;
      self->setFrame(f);
    }
  });
}

void GrowingTextView::textChanged() {
  refreshHeight();
  if (auto d = delegate()) d->growingTextViewDidChange(*this);
}

}  // namespace plat
