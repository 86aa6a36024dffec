#pragma once
// The comment bar of the post detail and reply pages: a growing text field with a smiley button,
// a more-function button and a word count, over a smiley panel and a more-function panel (take
// a photo, choose photos and mention at the first level; mention only at the second). The first
// level allows 5000 length units, the second 140. The comment input component is its host.
// Main thread only.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/GrowingTextView.h"
#include "social/forum/editor/ForumInputMoreFunctionMainPanel.h"
#include "social/forum/editor/ForumInputToolNodes.h"
#include "social/forum/editor/ForumInputToolPanel.h"
#include "uikit/CountBubble.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"

// The host's say over every text change (the hosts delete a whole mention at once with it).
class InputForumCommentToolPanelDelegate {
 public:
  virtual ~InputForumCommentToolPanelDelegate() = default;
  virtual bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                               const std::string& replacement) = 0;
};

class InputForumCommentToolPanel : public ForumInputToolPanel,
                                   public ForumInputToolTextViewNodeDelegate,
                                   public QYVInputSmileyDelegate,
                                   public ForumInputMoreFunctionDelegate {
 public:
  static constexpr std::size_t kFirstLevelMaxWordCount = 5000;
  static constexpr std::size_t kSecondLevelMaxWordCount = 140;
  static constexpr std::size_t kPieceLength = 256;
  static constexpr std::size_t kMaxTipLength = 9;
  static constexpr unsigned kSmileyPanelType = 7;

  // initWithFrame:isFirstLevel: (the hosts give their view's width and 44).
  static std::shared_ptr<InputForumCommentToolPanel> create(plat::Rect frame, bool isFirstLevel);
  explicit InputForumCommentToolPanel(plat::Rect frame) : ForumInputToolPanel(frame) {}
  std::string className() const override { return "InputForumCommentToolPanel"; }

  bool isFirstLevel() const { return isFirstLevel_; }
  std::size_t maxWordCount() const { return maxWordCount_; }
  long photoCount() const { return photoCount_; }
  void setSquareCommentDelegate(std::weak_ptr<InputForumCommentToolPanelDelegate> d) {
    squareCommentDelegate_ = std::move(d);
  }

  const std::shared_ptr<ForumInputToolTextViewBackgroundNode>& textViewBackgroundNode() const {
    return textViewBackgroundNode_;
  }
  const std::shared_ptr<ForumInputToolTextViewNode>& textViewNode() const { return textViewNode_; }
  const std::shared_ptr<ForumInputToolSmileyNode>& smileyNode() const { return smileyNode_; }
  const std::shared_ptr<ForumInputToolMoreFunctionNode>& moreFunctionNode() const {
    return moreFunctionNode_;
  }
  const std::shared_ptr<ForumInputToolWordCountNode>& wordCountNode() const { return wordCountNode_; }
  const std::shared_ptr<CountBubble>& moreFunctionBadgeView() const { return moreFunctionBadgeView_; }
  const std::shared_ptr<CountBubble>& selectPhotoBadgeView() const { return selectPhotoBadgeView_; }
  std::shared_ptr<QYVInputSmileyMainPanel> smileyPanel() const;
  std::shared_ptr<ForumInputMoreFunctionMainPanel> moreFunctionPanel() const;
  const std::shared_ptr<plat::GrowingTextView>& textView() const { return textViewNode_->textView(); }

  void showKeyboard();
  bool isTextViewEditing() const override;
  std::string text() const { return textView()->text(); }
  void setText(const std::string& text);
  void addText(const std::string& text);
  void setPlaceHolder(const std::string& placeholder);
  void changeEnablesReturnKeyAutomatically(bool on);
  // Both badges show the count (nothing for 0); the send key follows.
  void setSelectPhotoCount(std::size_t count);
  bool isWordCountMoreThanLimit() const;
  // The smiley panel's send key: on with text or photos.
  void refreshSendButton();
  static std::size_t lengthOfContentAsSinaWeibo(const std::string& text);
  static plat::Size contentSizeForTextView(const plat::TextView& textView);
  // Sends the text in pieces of at most 256 units, never cutting a known smiley code or a
  // composed character.
  void processSendMsg(const std::string& text);

  void onClickSmileyButton(plat::Control& sender);
  void onClickMoreFunctionButton(plat::Control& sender);

  void onSendText(const std::string& text) override;
  void resizeChatInputViewToFit(double difference) override;
  void growingTextViewDidChange(const std::string& text) override;
  bool growingTextViewShouldChangeText(plat::GrowingTextView& view, plat::Range range,
                                       const std::string& replacement) override;
  void systemSmileyDidSelectedStrId(const std::string& code) override;
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override;
  void smileyDidReturn() override;
  void extSmileyDidSelectedAtIndex(const std::string& code) override;
  void smileyViewOnSendMsg() override;
  void onClickMoreFunctionButtonWithType(unsigned type) override;

 protected:
  void initToolPanel() override;

 private:
  void finishBuilding(bool isFirstLevel);
  void openPanel(const std::shared_ptr<QYVInputMainPanel>& panel);
  void insertAtSelection(const std::string& inserted);

  bool isFirstLevel_ = true;
  std::size_t maxWordCount_ = kFirstLevelMaxWordCount;
  long photoCount_ = 0;
  std::weak_ptr<InputForumCommentToolPanelDelegate> squareCommentDelegate_;
  std::shared_ptr<ForumInputToolTextViewBackgroundNode> textViewBackgroundNode_;
  std::shared_ptr<ForumInputToolTextViewNode> textViewNode_;
  std::shared_ptr<ForumInputToolSmileyNode> smileyNode_;
  std::shared_ptr<ForumInputToolMoreFunctionNode> moreFunctionNode_;
  std::shared_ptr<ForumInputToolWordCountNode> wordCountNode_;
  std::shared_ptr<CountBubble> moreFunctionBadgeView_;
  std::shared_ptr<CountBubble> selectPhotoBadgeView_;
};
