#pragma once
// The tool nodes an input bar is assembled from: each owns the views of one button or area of
// the bar (the bar adds them to itself). A node that is not shown is never made.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CountBubble.h"
#include "platform/ui/GrowingTextView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "uikit/input/QYVInputMainPanel.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/input/QYVMoreFunctionMainPanelView.h"

// What the text-view node asks of its bar.
class QYVInputToolTextViewNodeDelegate {
 public:
  virtual ~QYVInputToolTextViewNodeDelegate() = default;
  virtual void onSendText(const std::string& text) = 0;
  virtual void resizeChatInputViewToFit(double difference) = 0;
  virtual void growingTextViewDidChange(const std::string& text) { (void)text; }
  virtual bool growingTextViewShouldChangeText(plat::Range range, const std::string& replacement) {
    (void)range, (void)replacement;
    return true;
  }
};

class QYVInputToolNode {
 public:
  virtual ~QYVInputToolNode() = default;
  // Never set by the bar.
  std::shared_ptr<QYVPanelInputMainPanel> mainPanel;
};

struct QYVInputToolHideNode : QYVInputToolNode {
  plat::ButtonPtr hideButton;
  std::shared_ptr<plat::ImageView> verticalLine;
};

struct QYVInputToolAudioNode : QYVInputToolNode {
  plat::ButtonPtr audioButton;
};

struct QYVInputToolKeyboardNode : QYVInputToolNode {
  plat::ButtonPtr keyboardButton;
};

struct QYVInputToolMoreFunctionNode {
  plat::ButtonPtr moreFunctionButton;
  std::shared_ptr<QYVMoreFunctionMainPanelView> mainPanel;
  std::shared_ptr<plat::CountBubble> unReadNumView;
};

struct QYVInputToolSmileyNode {
  plat::ButtonPtr smileyButton;
  std::shared_ptr<QYVInputSmileyMainPanel> mainPanel;
};

struct QYVInputToolTextViewBackgroundNode : QYVInputToolNode {
  std::shared_ptr<plat::ImageView> textViewBackground;
};

struct QYVInputToolRecordNode : QYVInputToolNode {
  plat::ButtonPtr recordButton;
  std::shared_ptr<plat::Label> recordLable;
};

struct QYVInputToolWordCountNode : QYVInputToolNode {
  std::shared_ptr<plat::Label> wordCountLabel;
};

// The text area: a growing text view, the height it has grown by and the text before the last
// change (for deleting a whole smiley tip at once).
class QYVInputToolTextViewNode : public QYVInputToolNode, public plat::GrowingTextViewDelegate {
 public:
  static constexpr double kMaxHeight = 70;

  explicit QYVInputToolTextViewNode(plat::Rect frame);
  // Makes the text view and becomes its delegate.
  void initNode(const std::shared_ptr<QYVInputToolTextViewNode>& self);

  const std::shared_ptr<plat::GrowingTextView>& textView() const { return textView_; }
  double totalYOffset() const { return totalYOffset_; }
  const std::string& backupInputStr() const { return backupInputStr_; }
  std::shared_ptr<QYVInputToolTextViewNodeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QYVInputToolTextViewNodeDelegate> d) { delegate_ = std::move(d); }

  void growingTextViewWillChangeHeight(plat::GrowingTextView& view, float height) override;
  bool growingTextViewShouldReturn(plat::GrowingTextView& view) override;
  void growingTextViewDidChange(plat::GrowingTextView& view) override;
  bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                       const std::string& replacement) override;

  // When the change removed the "]" of a system smiley tip, removes the whole tip.
  static void processDeleteSmilelyToTextView(plat::GrowingTextView& view, const std::string& backup);
  // The last `character` in `text` before range.end(), searching down to range.location; length
  // 1 when found, {Range::notFound, 0} otherwise.
  static plat::Range findChar(char16_t character, const std::u16string& text, plat::Range range);

 private:
  plat::Rect frame_;
  std::shared_ptr<plat::GrowingTextView> textView_;
  std::weak_ptr<QYVInputToolTextViewNodeDelegate> delegate_;
  double totalYOffset_ = 0;
  std::string backupInputStr_;
};
