#pragma once
// A text view that shows a placeholder in its own colour while it is empty, and calls blocks
// when editing begins or ends and when a change leaves the text longer than maxTextLength
// (1000 at first). Lengths count UTF-16 units.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class PlaceholderTextView : public plat::TextView {
 public:
  using Block = std::function<void(PlaceholderTextView& view)>;
  static constexpr long kDefaultMaxTextLength = 1000;

  // Made and set up (awakeFromNib): it watches its own change and editing notices.
  static std::shared_ptr<PlaceholderTextView> initWithFrame(const plat::Rect& frame);
  explicit PlaceholderTextView(const plat::Rect& frame);
  ~PlaceholderTextView() override;
  std::string className() const override { return "PlaceholderTextView"; }

  void awakeFromNib();
  // An empty placeholder hides the label.
  void setPlaceholder(std::string placeholder);
  void setPlaceholderColor(plat::Color color);
  void setPlaceholderFont(plat::Font font);
  // A non-empty text hides the placeholder; an empty one leaves it to the owner to show again.
  void setText(std::string text);
  void addMaxTextLengthWithMaxLength(long maxLength, Block event);
  void addTextViewBeginEvent(Block block) { BeginBlock = std::move(block); }
  void addTextViewEndEvent(Block block) { EndBlock = std::move(block); }
  void setUpdateHeight(float height);

  const std::string& placeholder() const { return placeholder_; }
  const std::shared_ptr<plat::Label>& PlaceholderLabel() const { return placeholderLabel_; }
  long maxTextLength() const { return maxTextLength_; }
  float updateHeight() const { return updateHeight_; }

  Block eventBlock;
  Block BeginBlock;
  Block EndBlock;

 private:
  void textChanged();

  std::string placeholder_;
  std::optional<plat::Color> placeholderColor_;
  std::optional<plat::Font> placeholderFont_;
  std::shared_ptr<plat::Label> placeholderLabel_;
  long maxTextLength_ = kDefaultMaxTextLength;
  float updateHeight_ = 0;
};
