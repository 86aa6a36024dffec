#pragma once
// The page for entering or changing one text (group name, notice, introduction, or a free text
// such as a join note). The opening page sets `type` (1 one-line field; 2 notice and 4
// introduction: read first, edited after the edit button, read-only for role 1; 3 a free text
// edited at once) and `role`, then pushes it. Lengths are UTF-16 units: an edit that would pass
// the limit is refused, and a multi-line text that still ends up longer once an input-method
// composition is committed is cut back to the limit on a code-point boundary. Submitting checks
// (in order) edit mode, the network, the limit, a change, and for announcement titles a
// non-blank text of more than 14 units; a valid text (untrimmed) goes to the finish block and
// the page pops.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "im/ui/shell/JWBaseViewController.h"
#include "platform/base/SelectorTable.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RequestHold.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

class EditInfoViewController : public JWBaseViewController,
                               public plat::TextFieldDelegate,
                               public plat::TextViewDelegate,
                               public plat::GestureRecognizerDelegate {
 public:
  using FinishBlock = std::function<bool(const std::string& text)>;

  static constexpr std::int64_t kTypeName = 1;
  static constexpr std::int64_t kTypeNotice = 2;
  static constexpr std::int64_t kTypeFreeText = 3;
  static constexpr std::int64_t kTypeIntroduction = 4;
  static constexpr double kStripHeight = 40;
  static constexpr double kFreeTextHeight = 116;  // 180 less the 64-point top bar
  static constexpr double kUntouchableTop = 50;
  static constexpr std::size_t kAnnouncementMinimum = 14;
  static constexpr const char* kPageName = "EditInfoViewController";
  static constexpr const char* kAnnouncementKey = "EditInfoViewController_announcement";

  static std::shared_ptr<EditInfoViewController> initWithEditTitle(const std::string& title,
                                                                   const std::string& modifyString,
                                                                   std::uint64_t inputLimit,
                                                                   FinishBlock block);
  EditInfoViewController(std::string title, std::string modifyString, std::uint64_t inputLimit,
                         FinishBlock block);
  ~EditInfoViewController() override;
  std::string className() const override { return "EditInfoViewController"; }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  static const plat::SelectorTable& classSelectors();

  std::int64_t type() const { return type_; }
  void setType(std::int64_t type) { type_ = type; }
  std::int64_t role() const { return role_; }
  void setRole(std::int64_t role) { role_ = role; }
  const std::string& titleString() const { return titleString_; }
  const std::string& infoString() const { return infoString_; }
  std::uint64_t inputLimit() const { return inputLimit_; }
  bool isEditing() const { return isEditing_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Submits, or enters edit mode (kinds 2 and 4 before editing).
  void rightHeaderButtonClick(plat::Control& sender) override;
  void rightHeaderButtonClick();
  void enterEditMode();
  void updateHeaderButton();
  void refreshInputStringCount();
  void hideKeyBoard();
  void clearButtonClick();

  std::shared_ptr<plat::Label> labelTip() const { return labelTip_; }
  std::shared_ptr<plat::TextView> textView() const { return textView_; }
  std::shared_ptr<plat::Label> countlabel() const { return countlabel_; }
  std::shared_ptr<plat::TextField> textField() const { return textField_; }
  std::shared_ptr<plat::Button> button() const { return button_; }
  std::shared_ptr<plat::View> backGroundView() const { return backGroundView_; }
  std::shared_ptr<plat::View> lineView() const { return lineView_; }

  // The placeholder key of a kind.
  static std::string placeholderKey(std::int64_t type);
  // The first `limit` UTF-16 units, cut back to a code-point boundary.
  static std::string cutToLimit(const std::string& text, std::uint64_t limit);

  // TextFieldDelegate
  bool shouldChangeCharacters(plat::TextField& field, plat::Range range,
                              const std::string& replacement) override;
  void textFieldDidBeginEditing(plat::TextField& field) override;
  void textFieldDidEndEditing(plat::TextField& field) override;
  bool textFieldShouldReturn(plat::TextField& field) override;
  // TextViewDelegate
  bool shouldChangeText(plat::TextView& view, plat::Range range, const std::string& replacement) override;
  void textViewDidChange(plat::TextView& view) override;
  void textViewDidEndEditing(plat::TextView& view) override;
  // GestureRecognizerDelegate
  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

 private:
  double contentTop() const;
  bool usesTextView() const { return type_ >= kTypeNotice && type_ <= kTypeIntroduction; }
  std::string editorText() const;
  void layoutEditors();
  void refreshPlaceholder();
  void showToast(const std::string& key);

  std::shared_ptr<plat::Label> labelTip_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::Label> countlabel_;
  bool isEditing_ = false;
  std::string titleString_;
  std::string infoString_;
  FinishBlock finishBlock_;
  // The text is handed on once: Done stays taken while the page leaves.
  bool finished_ = false;
  plat::RequestHold finishedHold_;
  std::uint64_t inputLimit_ = 0;
  std::int64_t type_ = 0;
  std::int64_t role_ = 0;
  std::shared_ptr<plat::TextField> textField_;
  std::shared_ptr<plat::Button> button_;
  std::shared_ptr<plat::View> backGroundView_;
  std::shared_ptr<plat::View> lineView_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
  plat::NotificationCenter::Token textFieldToken_{};
  bool observing_ = false;
  bool focused_ = false;
};
