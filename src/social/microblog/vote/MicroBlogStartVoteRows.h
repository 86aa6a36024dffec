#pragma once
// The rows of the create-vote form: a text row (one line, or several), a button row, a two-choice
// row, an expandable header row and the deadline row with its date-picker overlay. Each row is a
// plain view the page places with a fixed height; each reports through a block the page sets and
// knows nothing of the vote. Cuts keep whole characters: a limit that falls inside a surrogate
// pair keeps one unit less.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

// The first `limit` UTF-16 units of a text, one less where the limit would split a pair.
std::string MicroBlogVoteCutText(const std::string& text, std::size_t limit);

class MicroBlogStartVoteTextCell : public plat::View {
 public:
  static constexpr std::size_t kLineLimit = 50;
  static constexpr std::size_t kTextViewLimit = 150;

  explicit MicroBlogStartVoteTextCell(plat::Rect frame = {});
  ~MicroBlogStartVoteTextCell() override;
  std::string className() const override { return "MicroBlogStartVoteTextCell"; }

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const std::string& originalText() const { return originalText_; }
  // Puts the text in the editor in use without telling the block.
  void setOriginalText(std::string text);
  bool useTextView() const { return useTextView_; }
  void setUseTextView(bool on);
  std::function<void(const std::optional<std::string>&)> textDidChangedBlock;

  // Empties the editor in use and tells the block nil.
  void clearContent();
  void textFieldDidChange();
  void textViewDidChange();
  void layoutSubviews() override;

  const std::shared_ptr<plat::TextField>& textFeild() const { return textFeild_; }
  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }
  const std::shared_ptr<plat::Label>& placeholderLabel() const { return placeholderLabel_; }

 private:
  class TextViewWatcher;
  std::string placeholder_;
  std::string originalText_;
  bool useTextView_ = false;
  std::shared_ptr<plat::TextField> textFeild_;
  std::shared_ptr<plat::TextView> textView_;
  std::shared_ptr<plat::Label> placeholderLabel_;
  std::shared_ptr<TextViewWatcher> watcher_;
  plat::ViewPtr separator_;
};

class MicroBlogStartVoteAddMoreCell : public plat::View {
 public:
  explicit MicroBlogStartVoteAddMoreCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteAddMoreCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::function<void()> addMoreBlock;
  void addMoreButtonClick();
  void layoutSubviews() override;
  const std::shared_ptr<plat::Button>& addMoreButton() const { return addMoreButton_; }

 private:
  std::string title_;
  std::shared_ptr<plat::Button> addMoreButton_;
  plat::ViewPtr separator_;
};

class MicroBlogStartVoteSwitchTypeCell : public plat::View {
 public:
  explicit MicroBlogStartVoteSwitchTypeCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteSwitchTypeCell"; }
  const std::vector<std::string>& selectButtonTitles() const { return selectButtonTitles_; }
  void setSelectButtonTitles(std::vector<std::string> titles);
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  std::uint64_t originalIndex() const { return originalIndex_; }
  // 1 selects the second choice; other values are only kept.
  void setOriginalIndex(std::uint64_t index);
  // Told on every change of choice (the page flips its own value).
  std::function<void()> typeDidChangeBlock;
  void switchButtonClick(plat::Control& sender);
  void layoutSubviews() override;
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Button>& switchButtonOne() const { return switchButtonOne_; }
  const std::shared_ptr<plat::Button>& switchButtonTwo() const { return switchButtonTwo_; }

 private:
  std::vector<std::string> selectButtonTitles_;
  std::string title_;
  std::uint64_t originalIndex_ = 0;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Button> switchButtonOne_;
  std::shared_ptr<plat::Button> switchButtonTwo_;
  plat::ViewPtr separator_;
};

class MicroBlogStartVoteExpandableCell : public plat::View {
 public:
  explicit MicroBlogStartVoteExpandableCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteExpandableCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Told whether the row was expanded before the tap.
  std::function<void(bool)> clickBlock;
  void singleTap();
  void layoutSubviews() override;
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& rightImageView() const { return rightImageView_; }
  const std::shared_ptr<plat::Control>& tapControl() const { return tapControl_; }

 private:
  std::string title_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> rightImageView_;
  std::shared_ptr<plat::Control> tapControl_;
  plat::ViewPtr separator_;
};

class MicroBlogStartVoteDatePickerCell : public plat::View {
 public:
  // The no-deadline moment: the double nearest to the largest signed 64-bit value / 1000.
  static constexpr double kNoLimitSeconds = 9223372036854776.0;
  static constexpr double kPickerHeight = 216;
  static constexpr double kToolbarHeight = 44;
  static constexpr double kRise = 260;
  static constexpr double kDuration = 0.3;

  explicit MicroBlogStartVoteDatePickerCell(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogStartVoteDatePickerCell"; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const plat::Date& date() const { return date_; }
  void setDate(plat::Date date);
  std::function<plat::ViewControllerPtr()> getViewControllerBlock;
  // A picked date, or nil for no deadline.
  std::function<void(const std::optional<plat::Date>&)> didPickDateBlock;

  void singleTap();
  void initDatePicker();
  void cancel();
  void clearDate();
  void finish();
  void layoutSubviews() override;

  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<plat::Control>& tapControl() const { return tapControl_; }
  const std::shared_ptr<plat::DatePicker>& datePicker() const { return datePicker_; }
  const std::shared_ptr<plat::Toolbar>& toolBar() const { return toolBar_; }
  const plat::ViewPtr& modalView() const { return modalView_; }

 private:
  std::shared_ptr<plat::NavigationController> navigation() const;

  std::string title_;
  plat::Date date_{kNoLimitSeconds};
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> timeLabel_;
  std::shared_ptr<plat::ImageView> rightImageView_;
  std::shared_ptr<plat::Control> tapControl_;
  std::shared_ptr<plat::DatePicker> datePicker_;
  std::shared_ptr<plat::Toolbar> toolBar_;
  plat::ViewPtr modalView_;
  plat::ViewPtr separator_;
};
