#pragma once
// The name and introduction entries of the section creation form. Each judges its text while it
// is typed (the name: the pattern, then 30 units; the introduction: 140 units), shows a failure
// frame and a short message, and never changes the text. Text still being composed on a Chinese
// keyboard is not judged: the name leaves it out with "zh-Hans" and "zh-Hant", the introduction
// with "zh-Hans" only.

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "social/forum/sectioncreate/SectionSeperatorLineView.h"

class SectionCreateNameViewDelegate {
 public:
  virtual ~SectionCreateNameViewDelegate() = default;
  virtual void showNameLimitMessage() {}
  virtual void gotoNextEvent() {}
};

class SectionCreateIntroViewDelegate {
 public:
  virtual ~SectionCreateIntroViewDelegate() = default;
  virtual void showIntroLimitMessage() {}
};

class SectionCreateNameView : public plat::View, public plat::TextFieldDelegate {
 public:
  static constexpr std::size_t kMaxLength = 30;
  static constexpr const char* kIllegalKey = "SectionCreateNameView.EnterIllegal";
  static constexpr const char* kLengthKey = "SectionCreateViewController.NameLength.OutOfLimit";
  static constexpr const char* kFailImage = "faile_community_intro.png";
  static constexpr const char* kNamePlaceholderKey = "SectionCreateViewController.Name.Empty";
  static constexpr double kHudDelay = 1.5;

  // initWithFrame:title:
  static std::shared_ptr<SectionCreateNameView> create(plat::Rect frame, const std::string& title);
  explicit SectionCreateNameView(plat::Rect frame) : plat::View(frame) {}
  ~SectionCreateNameView() override;
  std::string className() const override { return "SectionCreateNameView"; }

  void setDelegate(std::weak_ptr<SectionCreateNameViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<plat::TextField>& nameTextField() const { return nameTextField_; }
  const std::shared_ptr<plat::ImageView>& nameFaileImageView() const { return nameFaileImageView_; }
  const std::shared_ptr<SectionSeperatorLineView>& nameLineView() const { return nameLineView_; }
  const std::string& stringBefore() const { return stringBefore_; }

  // Letters a-z and A-Z, digits, "_" and U+4E00 to U+9FA5 throughout, or the empty string.
  static bool isMatchRegex(const std::string& text);
  void judgeString(const std::string& text);
  void textFiledEditChanged();
  bool textFieldShouldReturn(plat::TextField& field) override;
  void textFieldDidBeginEditing(plat::TextField& field) override;

 private:
  void build(const std::string& title);

  std::weak_ptr<SectionCreateNameViewDelegate> delegate_;
  std::shared_ptr<plat::TextField> nameTextField_;
  std::shared_ptr<plat::ImageView> nameFaileImageView_;
  std::shared_ptr<SectionSeperatorLineView> nameLineView_;
  std::string stringBefore_;
  bool isShowTipView_ = false;
};

class SectionCreateIntroView : public plat::View, public plat::TextViewDelegate {
 public:
  static constexpr std::size_t kMaxLength = 140;
  static constexpr const char* kTipKey = "SectionCreateIntroView.Tip";
  static constexpr const char* kPlaceholderKey = "SectionCreateIntroView.Placeholder";
  static constexpr double kHudDelay = 1.5;

  static std::shared_ptr<SectionCreateIntroView> create(plat::Rect frame, const std::string& title);
  explicit SectionCreateIntroView(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "SectionCreateIntroView"; }

  void setDelegate(std::weak_ptr<SectionCreateIntroViewDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<plat::TextView>& introTextView() const { return introTextView_; }
  const std::shared_ptr<plat::ImageView>& introFaileImageView() const { return introFaileImageView_; }
  const std::string& stringBefore() const { return stringBefore_; }

  void judgeString(const std::string& text);
  void textViewDidChange(plat::TextView& textView) override;
  void textViewDidBeginEditing(plat::TextView& textView) override;

 private:
  void build(const std::string& title);

  std::weak_ptr<SectionCreateIntroViewDelegate> delegate_;
  std::shared_ptr<plat::TextView> introTextView_;
  std::shared_ptr<plat::ImageView> introFaileImageView_;
  std::shared_ptr<SectionSeperatorLineView> lineView_;
  std::string stringBefore_;
  bool isShowIntroTipView_ = false;
};
