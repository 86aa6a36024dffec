#pragma once
// The tool nodes the forum bars are assembled from. A node holds one control of a bar and the
// main panel its button opens; the bar adds the control to itself, never the node, and sets
// frames, targets and main panels. Images and colours come from the forum skin; a missing image
// leaves the control without one.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GrowingTextView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "uikit/input/QYVInputMainPanel.h"

class ForumInputToolNode {
 public:
  virtual ~ForumInputToolNode() = default;
  // The panel this node's button opens (none for most).
  std::shared_ptr<QYVInputMainPanel> mainPanel;
};

class ForumInputToolTextViewBackgroundNode : public ForumInputToolNode {
 public:
  static constexpr const char* kImage = "chat_public_input_bg.png";
  ForumInputToolTextViewBackgroundNode();
  std::shared_ptr<plat::ImageView> textViewBackground;
};

// A custom-type button with a normal (and highlighted) skin image and a flexible top margin.
class ForumInputToolButtonNode : public ForumInputToolNode {
 protected:
  static plat::ButtonPtr makeButton(const char* normal, const char* highlighted);
};

class ForumInputToolSmileyNode : public ForumInputToolButtonNode {
 public:
  ForumInputToolSmileyNode();
  plat::ButtonPtr smileyButton;
};

class ForumInputToolAtFriendNode : public ForumInputToolButtonNode {
 public:
  ForumInputToolAtFriendNode();
  plat::ButtonPtr atFriendButton;
};

class ForumInputToolCameraNode : public ForumInputToolButtonNode {
 public:
  ForumInputToolCameraNode();
  plat::ButtonPtr cameraButton;
};

class ForumInputToolPictureNode : public ForumInputToolButtonNode {
 public:
  ForumInputToolPictureNode();
  plat::ButtonPtr pictureButton;
};

class ForumInputToolMoreFunctionNode : public ForumInputToolButtonNode {
 public:
  ForumInputToolMoreFunctionNode();
  plat::ButtonPtr moreFunctionButton;
};

// A label showing "<count>/<total>" with the count coloured by how near it is to the total.
class ForumInputToolWordCountNode : public ForumInputToolNode {
 public:
  static constexpr const char* kColorKey = "forum_inputtool_wordcount_text_color";
  static constexpr const char* kOverColorKey = "forum_inputtool_wordcount_text_color_1";
  static constexpr const char* kNearColorKey = "forum_inputtool_wordcount_text_color_2";

  ForumInputToolWordCountNode();
  // The count in the first colour from the total on, the second above half the total (rounded
  // down), the label's own colour otherwise.
  void setWordCount(std::size_t count, std::size_t total);
  std::shared_ptr<plat::Label> wordCountLabel;
};

// The same node under the name the bars' Part gives it; the bars do not use it.
class InputForumToolWordCountNode : public ForumInputToolWordCountNode {};

// What the text view node asks of its bar.
class ForumInputToolTextViewNodeDelegate {
 public:
  virtual ~ForumInputToolTextViewNodeDelegate() = default;
  virtual void onSendText(const std::string& text) = 0;
  // The text view's height change, old minus new.
  virtual void resizeChatInputViewToFit(double difference) = 0;
  virtual void growingTextViewDidChange(const std::string& text) { (void)text; }
  virtual bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                               const std::string& replacement) {
    (void)view, (void)range, (void)replacement;
    return true;
  }
};

// The growing text area: the sum of its height changes and the last non-empty text (for
// deleting a whole smiley code with one backspace).
class ForumInputToolTextViewNode : public ForumInputToolNode, public plat::GrowingTextViewDelegate {
 public:
  static constexpr double kMaxHeight = 70;
  static constexpr const char* kBackgroundColorKey = "forum_inputtool_textview_background_color";
  static constexpr const char* kTextColorKey = "forum_inputtool_textview_text_color";

  // Makes the text view at the frame with the node as its delegate.
  static std::shared_ptr<ForumInputToolTextViewNode> create(plat::Rect frame);

  const std::shared_ptr<plat::GrowingTextView>& textView() const { return textView_; }
  double totalYOffset() const { return totalYOffset_; }
  const std::string& backupInputStr() const { return backupInputStr_; }
  std::shared_ptr<ForumInputToolTextViewNodeDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ForumInputToolTextViewNodeDelegate> d) { delegate_ = std::move(d); }

  void growingTextViewWillChangeHeight(plat::GrowingTextView& view, float height) override;
  bool growingTextViewShouldReturn(plat::GrowingTextView& view) override;
  void growingTextViewDidChange(plat::GrowingTextView& view) override;
  bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                       const std::string& replacement) override;

  // When the edit removed the "]" of a known smiley code, removes the whole code.
  static void processDeleteSmilelyToTextView(plat::GrowingTextView& view, const std::string& backup);

 private:
  std::shared_ptr<plat::GrowingTextView> textView_;
  std::weak_ptr<ForumInputToolTextViewNodeDelegate> delegate_;
  double totalYOffset_ = 0;
  std::string backupInputStr_;
};
