#pragma once
// The composer's tool bar: a base that holds the two delegates and the building hook, and the
// editor's bar with up to five buttons chosen by a bit mask (2 picture, 8 mention, 16 topic,
// 4 smiley, 32 more). Each button sends its action to the delegate when it answers; the smiley
// and more buttons first ask the input panel to put their main panel up.
//
//   auto bar = MicroblogEditorInputToolPanel::initWithFrame({0, 0, width, 44}, 54);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "social/microblog/composeinput/ChatInputViewDelegate.h"
#include "social/microblog/composeinput/MicroblogInputMoreFunctionMainPanel.h"
#include "social/microblog/composeinput/MicroblogInputToolNode.h"
#include "uikit/CountBubble.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"

enum MicroblogInputToolNodeType : std::uint64_t {
  kMicroblogInputToolPicture = 2,
  kMicroblogInputToolSmiley = 4,
  kMicroblogInputToolAtFriend = 8,
  kMicroblogInputToolTopic = 16,
  kMicroblogInputToolMore = 32,
};

class MicroblogInputToolPanel : public plat::View {
 public:
  explicit MicroblogInputToolPanel(plat::Rect frame) : plat::View(frame) {}
  std::string className() const override { return "MicroblogInputToolPanel"; }

  std::shared_ptr<ChatInputViewDelegate> delegate() const { return delegate_.lock(); }
  const std::weak_ptr<ChatInputViewDelegate>& weakDelegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<ChatInputViewDelegate> d) { delegate_ = std::move(d); }
  std::shared_ptr<MicroblogInputToolPanelDelegate> inputToolPanelDelegate() const {
    return inputToolPanelDelegate_.lock();
  }
  void setInputToolPanelDelegate(std::weak_ptr<MicroblogInputToolPanelDelegate> d) {
    inputToolPanelDelegate_ = std::move(d);
  }
  bool hasExtraBtn = false;
  bool isShakeWindowShow = false;

  // Builds the buttons; empty here. The makers call it once the view exists.
  virtual void initToolPanel() {}

 protected:
  // Sends the optional action when the delegate answers it.
  void send(ChatInputViewDelegate::Method method);
  void askForMainPanel(const plat::ViewPtr& panel);

  std::weak_ptr<ChatInputViewDelegate> delegate_;
  std::weak_ptr<MicroblogInputToolPanelDelegate> inputToolPanelDelegate_;
};

class MicroblogEditorInputToolPanel : public MicroblogInputToolPanel {
 public:
  static constexpr double kButtonGap = 35;

  // initWithFrame:withNodeType:
  static std::shared_ptr<MicroblogEditorInputToolPanel> initWithFrame(plat::Rect frame,
                                                                      std::uint64_t nodeType);

  MicroblogEditorInputToolPanel(plat::Rect frame, std::uint64_t nodeType);
  std::string className() const override { return "MicroblogEditorInputToolPanel"; }

  std::shared_ptr<MicroblogInputToolAtFriendNode> atFriendNode;
  std::shared_ptr<MicroblogInputToolSmileyNode> smileyNode;
  std::shared_ptr<MicroblogInputToolPictureNode> pictureNode;
  std::shared_ptr<MicroblogInputToolTopicNode> topicNode;
  std::shared_ptr<MicroblogInputToolMoreNode> moreNode;
  std::shared_ptr<CountBubble> selectedPhotoBadgeView;  // never filled by this bar
  std::uint64_t nodeType() const { return nodeType_; }

  void initToolPanel() override;
  // The smiley panel's and the more-function panel's delegate.
  void setEditorToolPanelDelegate(std::weak_ptr<QYVInputSmileyDelegate> smileyDelegate,
                                  std::weak_ptr<MicroblogInputMoreFunctionDelegate> moreDelegate);
  void setSmileyMainlPanelSendButtonEnable(bool enable);
  void showMorePanel();

  std::shared_ptr<QYVInputSmileyMainPanel> smileyMainPanel() const;
  std::shared_ptr<MicroblogInputMoreFunctionMainPanel> moreFunctionMainPanel() const;

  void onClickPictureButton();
  void onClickAtButton();
  void onClickTopicButton();
  void onClickSmileyButton();
  void onClickMoreButton();
  // Bound to no button of this bar.
  void onClickCameraButton();

 private:
  // Places the node's button `kButtonGap` after `leftEdge` and binds its action.
  void place(const MicroblogInputToolNode& node, double leftEdge,
             void (MicroblogEditorInputToolPanel::*action)());

  std::uint64_t nodeType_;
};
