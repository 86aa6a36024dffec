/*
 * Keeps an answer box as tall as its text and tells the delegate about it. Each text change, typed
 * or set by code, runs through resize, which measures the text, sets both frames and reports the
 * new height. Beginning and ending an edit switch the border and report the current height or 0.
 */
#include "elearning/questions/views/ZUQQuizSubjectTextViiew.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

plat::Color boxColor() {
  return plat::Color::rgb255(34, 169, 164);
}

}  // namespace

std::shared_ptr<ZUQQuizSubjectTextViiew> ZUQQuizSubjectTextViiew::create(plat::Rect frame) {
  // build needs shared_from_this for its delegates, so it can run only after make_shared has
  // finished.
  auto box = std::make_shared<ZUQQuizSubjectTextViiew>(frame);
  box->build();
  return box;
}

ZUQQuizSubjectTextViiew::ZUQQuizSubjectTextViiew(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::whiteColor());
  layer().setBorderWidth(1);
  layer().setBorderColor(boxColor());
  layer().setCornerRadius(2);
}

void ZUQQuizSubjectTextViiew::build() {
  const auto self = std::static_pointer_cast<ZUQQuizSubjectTextViiew>(shared_from_this());
  textView_ = std::make_shared<plat::TextView>(plat::Rect{{0, 0}, {frame().size.width, 30}});
  // The answer reads as the editor writes it, black in the plain font; the box's colour stays on
  // its edge and caret, too light to carry text.
  textView_->setTextColor(plat::Color::blackColor());
  textView_->setTintColor(boxColor());
  textView_->setFont(plat::Font::systemFont(17));
  // The text view does not scroll, since the box grows to show the whole text.
  textView_->setScrollEnabled(false);
  textView_->setDelegate(std::weak_ptr<plat::TextViewDelegate>(self));
  addSubview(textView_);

  const std::weak_ptr<ZUQQuizSubjectTextViiew> weak = self;
  singletab_ = std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    // The box can be taller than its text view, so a tap in the empty part below the text also
    // starts editing.
    if (auto box = weak.lock()) box->textView_->becomeFirstResponder();
  });
  singletab_->setCancelsTouchesInView(false);
  singletab_->setDelegate(std::weak_ptr<plat::GestureRecognizerDelegate>(self));
  addGestureRecognizer(singletab_);
}

void ZUQQuizSubjectTextViiew::setTextViewText(const std::string& text) {
  if (!textView_) return;
  textView_->setText(text);
  resize();
}

void ZUQQuizSubjectTextViiew::resize() {
  const double fitting =
      textView_->sizeThatFits({textView_->frame().size.width, std::numeric_limits<double>::max()}).height;
  plat::Rect text = textView_->frame();
  text.size.height = fitting + kTextPadding;
  textView_->setFrame(text);
  // A fitting height of 37 gives a text view of 52; the box is then 52 for type 20 but 100 for
  // type 25. The type is read here, so it has to be set before the text.
  const double minimum = questionType_ == 25 ? kMinimumShortAnswerHeight : kMinimumHeight;
  plat::Rect box = frame();
  box.size.height = std::max(fitting + kTextPadding, minimum);
  setFrame(box);
  report(box.size.height);
}

void ZUQQuizSubjectTextViiew::report(double height) {
  if (auto delegate = delegate_.lock()) delegate->heightChange(height);
}

void ZUQQuizSubjectTextViiew::textViewDidBeginEditing(plat::TextView& view) {
  report(frame().size.height);
  // The colour is set again because the end of an edit makes the border clear.
  layer().setBorderColor(boxColor());
  setBackgroundColor(plat::Color::whiteColor());
  view.setBackgroundColor(plat::Color::whiteColor());
}

void ZUQQuizSubjectTextViiew::textViewDidEndEditing(plat::TextView&) {
  layer().setBorderColor(plat::Color::clearColor());
  report(0);
}

void ZUQQuizSubjectTextViiew::textViewDidChange(plat::TextView&) {
  resize();
}
