#pragma once
// The answer box of a blank-filling (20) or short-answer (25) question: a bordered, editable
// text that grows with what the learner writes. It tells its delegate its height while it is
// edited (and after every change), and 0 when editing ends. Its text stays in the box: the exam
// screen reads it from the stem cell's `textview()`.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class ZUQQuizSubjectTextViiewDelegate {
 public:
  virtual ~ZUQQuizSubjectTextViiewDelegate() = default;
  virtual void heightChange(double height) = 0;
};

class ZUQQuizSubjectTextViiew : public plat::View,
                                public plat::TextViewDelegate,
                                public plat::GestureRecognizerDelegate {
 public:
  static constexpr double kMinimumShortAnswerHeight = 100;
  static constexpr double kMinimumHeight = 30;
  static constexpr double kTextPadding = 15;

  static std::shared_ptr<ZUQQuizSubjectTextViiew> create(plat::Rect frame);
  explicit ZUQQuizSubjectTextViiew(plat::Rect frame);
  std::string className() const override { return "ZUQQuizSubjectTextViiew"; }

  // Puts the text into the box and sizes it.
  void setTextViewText(const std::string& text);

  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }
  std::int64_t questionType() const { return questionType_; }
  void setQuestionType(std::int64_t type) { questionType_ = type; }
  const std::shared_ptr<plat::TapGestureRecognizer>& singletab() const { return singletab_; }
  void setDelegate(std::weak_ptr<ZUQQuizSubjectTextViiewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  void textViewDidBeginEditing(plat::TextView& view) override;
  void textViewDidEndEditing(plat::TextView& view) override;
  void textViewDidChange(plat::TextView& view) override;

 private:
  void build();
  // Fits the text view to its text and the box to the text view, within the type's minimum.
  void resize();
  void report(double height);

  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::TapGestureRecognizer> singletab_;
  std::int64_t questionType_ = 20;
  std::weak_ptr<ZUQQuizSubjectTextViiewDelegate> delegate_;
};
