#pragma once
// A text row of the create-vote form: one line (cut at 50 characters) or, with setUseTextView,
// several (cut at 150) with a placeholder label; every change goes to the block with the cut text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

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
