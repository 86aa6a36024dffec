#pragma once
// The configurable input bar: optional hide, voice, more-function and smiley buttons, the text
// area (or, in voice mode, the hold-to-talk button) and an optional word count. It never sends
// anything itself: finished text pieces (at most 2560 UTF-16 units each, never splitting a
// smiley tip or a composed character, in code form), voice gestures and taps go to the host;
// the container is asked to show the smiley or more-function panel below the bar. Main thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.h"
#include "uikit/input/QYVInputToolNodes.h"
#include "uikit/input/QYVInputToolPanel.h"

class QYVInputCustomToolPanel : public QYVInputToolPanel,
                                public QYVInputToolTextViewNodeDelegate,
                                public QYVInputSmileyDelegate,
                                public QYVMoreFunctionMainPanelViewDelegate {
 public:
  static constexpr std::size_t kMaxPieceLength = 2560;
  static constexpr std::size_t kMaxTipLength = 14;
  static constexpr unsigned kDefaultSmileyType = 27;
  static constexpr double kPanelHeight = 216;

  struct Options {
    unsigned smileyType = kDefaultSmileyType;
    bool showAudio = true;
    bool showMoreFunction = true;
    bool showSmiley = true;
    bool showWordLimit = false;
    bool showHideButton = false;
    std::uint64_t wordMax = 0;
  };

  // Voice, more-function and smiley buttons; smiley type 27 unless given.
  static std::shared_ptr<QYVInputCustomToolPanel> initWithFrame(plat::Rect frame,
                                                                std::vector<std::string> imgNames,
                                                                std::vector<std::string> titles,
                                                                unsigned smileyType = kDefaultSmileyType);
  // Every flag as given; a word limit also turns the smiley and more-function buttons on.
  static std::shared_ptr<QYVInputCustomToolPanel> initWithFrame(plat::Rect frame,
                                                                std::vector<std::string> imgNames,
                                                                std::vector<std::string> titles,
                                                                const Options& options);

  // The user whose recent smileys the smiley panel loads (the app answers the signed-in user's
  // id). Unset, or answering 0, the shared list of user 10000 that the bar has always used.
  using UserProvider = std::function<std::uint64_t()>;
  static void setRecentSmileyUserProvider(UserProvider provider);
  static constexpr std::uint64_t kSharedRecentUser = 10000;

  QYVInputCustomToolPanel(plat::Rect frame, std::vector<std::string> imgNames,
                          std::vector<std::string> titles, const Options& options);
  std::string className() const override { return "QYVInputCustomToolPanel"; }

  bool ifShowAudio() const { return options_.showAudio; }
  bool ifShowFunc() const { return options_.showMoreFunction; }
  bool ifShowSmiley() const { return options_.showSmiley; }
  bool ifShowWordLimit() const { return options_.showWordLimit; }
  bool ifShowHideButton() const { return options_.showHideButton; }
  std::int32_t inputMoreFunctionType() const { return inputMoreFunctionType_; }
  void setInputMoreFunctionType(std::int32_t t) { inputMoreFunctionType_ = t; }
  std::uint64_t smileyType() const { return options_.smileyType; }
  std::uint64_t maxWordCount() const { return options_.wordMax; }

  const std::shared_ptr<QYVInputToolHideNode>& hideNode() const { return hideNode_; }
  const std::shared_ptr<QYVInputToolAudioNode>& audioNode() const { return audioNode_; }
  const std::shared_ptr<QYVInputToolKeyboardNode>& keyboardNode() const { return keyboardNode_; }
  const std::shared_ptr<QYVInputToolTextViewBackgroundNode>& textViewBackgroundNode() const {
    return textBackgroundNode_;
  }
  const std::shared_ptr<QYVInputToolTextViewNode>& textViewNode() const { return textViewNode_; }
  const std::shared_ptr<QYVInputToolSmileyNode>& smileyNode() const { return smileyNode_; }
  const std::shared_ptr<QYVInputToolMoreFunctionNode>& moreFunctionNode() const { return moreFunctionNode_; }
  const std::shared_ptr<QYVInputToolWordCountNode>& wordCountNode() const { return wordCountNode_; }
  const std::shared_ptr<QYVInputToolRecordNode>& recordNode() const { return recordNode_; }
  const std::vector<std::string>& moreFunctionImgNameArray() const { return imgNames_; }
  const std::vector<std::string>& moreFunctionTitleArray() const { return titles_; }
  const std::vector<std::shared_ptr<plat::CountBubble>>& moreFunctionCountBubbleArray() const {
    return bubbles_;
  }
  const std::vector<std::uint64_t>& moreFunctionUnreadNumNSNumberArray() const { return unreadCounts_; }

  // Text operations for the host.
  void setText(const std::string& text);
  void resetText(const std::string& text) { setText(text); }
  // Into an empty text view the string becomes the text; otherwise it replaces the selection
  // and the caret follows it. Nothing for "".
  void addText(const std::string& text);
  void setPlaceHolder(const std::string& placeholder);
  bool becomeFirstResponder() override;
  bool isTextViewEditing() const override;
  bool isWordCountMoreThanLimit() const;
  // Wide units count 1, narrow units and blanks half (rounded up); blanks alone count 0.
  static std::int32_t lengthOfContentAsSinaWeibo(const std::string& text);
  plat::Size contentSizeForTextView(const plat::GrowingTextView& view) const;

  // Badges: false for an index beyond the item badges.
  bool setUnReadNumOfMoreFunctionWithIndex(std::size_t index, std::uint64_t value);
  void setUnreadNumOfMoreNode();

  plat::ProgressHUDPtr findHud();
  void showMsg(const std::string& text, bool withIndicator, double autoHideDelay);

  // Button actions.
  void onClickHideButton(plat::Control& sender);
  void onClickAudioButton(plat::Control& sender);
  void onClickKeyboardButton(plat::Control& sender);
  void onClickSmileyButton(plat::Control& sender);
  void onClickMoreFunctionButton(plat::Control& sender);
  void actionBeginRecord(plat::Control& sender);
  void actionEndRecord(plat::Control& sender);
  void actionUpOutsideRecord(plat::Control& sender);
  void actionDragInsideRecord(plat::Control& sender);
  void actionDragOutsideRecord(plat::Control& sender);

  // From the text-view node.
  void onSendText(const std::string& text) override;
  void resizeChatInputViewToFit(double difference) override;
  void growingTextViewDidChange(const std::string& text) override;
  bool growingTextViewShouldChangeText(plat::Range range, const std::string& replacement) override;

  // From the smiley panel.
  void systemSmileyDidSelectedStrId(const std::string& code) override;
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override;
  void smileyDidReturn() override;
  void extSmileyDidSelectedAtIndex(const std::string& code) override;
  void smileyViewOnSendMsg() override;
  void reviewSmileyViewDidDismiss(plat::GestureRecognizer& recognizer, const plat::Value& message) override;

  // From the more-function panel.
  void onClickMoreFunctionButtonWithIndex(long index) override;

  // Cuts the text into pieces and hands each, in code form, to the host; then commits the
  // smileys of the draft to the recent list.
  void processSendMsg(const std::string& text);
  void setWordCount(std::uint64_t count, std::uint64_t total);

 protected:
  void initToolPanel() override;

 private:
  plat::ButtonPtr makeButton(plat::Rect frame, const std::string& normal, const std::string& pressed,
                             void (QYVInputCustomToolPanel::*action)(plat::Control&));
  void appendToText(const std::string& addition);
  void scrollTextToEnd();
  void showTextMode();
  void setRecordTitle(const std::string& key);
  void commitDraftSmileys();

  Options options_;
  std::int32_t inputMoreFunctionType_ = 0;
  std::vector<std::string> imgNames_;
  std::vector<std::string> titles_;
  std::shared_ptr<QYVInputToolHideNode> hideNode_;
  std::shared_ptr<QYVInputToolAudioNode> audioNode_;
  std::shared_ptr<QYVInputToolKeyboardNode> keyboardNode_;
  std::shared_ptr<QYVInputToolTextViewBackgroundNode> textBackgroundNode_;
  std::shared_ptr<QYVInputToolTextViewNode> textViewNode_;
  std::shared_ptr<QYVInputToolSmileyNode> smileyNode_;
  std::shared_ptr<QYVInputToolMoreFunctionNode> moreFunctionNode_;
  std::shared_ptr<QYVInputToolWordCountNode> wordCountNode_;
  std::shared_ptr<QYVInputToolRecordNode> recordNode_;
  std::vector<std::shared_ptr<plat::CountBubble>> bubbles_;
  std::vector<std::uint64_t> unreadCounts_;
};
