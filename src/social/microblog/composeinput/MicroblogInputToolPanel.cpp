/*
 * Builds the composer's button row from a bit mask and turns taps into calls on two weakly held
 * receivers. Plain actions go through send() to the input delegate, while requests to show a main
 * panel go through askForMainPanel() to the tool panel delegate. Both are looked up at the moment
 * of the tap, so they may be set after the bar is built, and a tap without a receiver does
 * nothing. The smiley and more panels belong to their nodes and exist only when the matching bit
 * was set.
 */
#include "social/microblog/composeinput/MicroblogInputToolPanel.h"

#include "platform/ui/Layer.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

// The answers() check comes first because the actions are optional for a delegate. The switch has
// no default, so a new Method value needs its own case here or it is silently dropped.
void MicroblogInputToolPanel::send(ChatInputViewDelegate::Method method) {
  auto host = delegate();
  if (!host || !host->answers(method)) return;
  using M = ChatInputViewDelegate::Method;
  switch (method) {
    case M::ShowKeyboard:
      host->chatInputViewShowKeyboard();
      break;
    case M::PickPic:
      host->chatInputViewPickPic();
      break;
    case M::TakePic:
      host->chatInputViewTakePic();
      break;
    case M::AtFriend:
      host->chatInputViewAtFriend();
      break;
    case M::Smiley:
      host->chatInputViewSmiley();
      break;
    case M::Topic:
      host->chatInputViewTopic();
      break;
    case M::More:
      host->chatInputViewMore();
      break;
  }
}

// A null panel is passed on as it is; MicroblogInputPanel takes that as a request to hide the
// panel it shows.
void MicroblogInputToolPanel::askForMainPanel(const plat::ViewPtr& panel) {
  auto holder = inputToolPanelDelegate();
  if (holder && holder->answersChangeMainPanel()) holder->changeMainPanel(panel);
}

std::shared_ptr<MicroblogEditorInputToolPanel> MicroblogEditorInputToolPanel::initWithFrame(
    plat::Rect frame, std::uint64_t nodeType) {
  auto bar = std::make_shared<MicroblogEditorInputToolPanel>(frame, nodeType);
  // Cannot move into the constructor: placing a button calls shared_from_this(), which needs the
  // bar to be owned by a shared_ptr already.
  bar->initToolPanel();
  if (auto colour = MicroBlogComponentHelper::colorWithKey("color_10")) bar->setBackgroundColor(*colour);
  bar->layer().setBorderWidth(0.5);
  bar->layer().setBorderColor(MicroBlogComponentHelper::colorWithKey("color_8"));
  return bar;
}

MicroblogEditorInputToolPanel::MicroblogEditorInputToolPanel(plat::Rect frame, std::uint64_t nodeType)
    : MicroblogInputToolPanel(frame), nodeType_(nodeType) {}

void MicroblogEditorInputToolPanel::place(const MicroblogInputToolNode& node, double leftEdge,
                                          void (MicroblogEditorInputToolPanel::*action)()) {
  const auto& button = node.button();
  button->setOrigin({leftEdge + kButtonGap, MicroblogInputToolNode::kButtonTop});
  // The cast is needed because shared_from_this() yields a base type, while the action is a member
  // of this class.
  button->addTarget(std::static_pointer_cast<MicroblogEditorInputToolPanel>(shared_from_this()), action,
                    plat::kTouchUpInside);
  addSubview(button);
}

// Nodes are built from left to right, since each position is read from a button already placed.
// Buttons are 24 wide with a gap of 35, so mask 54 (picture, topic, smiley, more) puts them at x
// 35, 94, 153 and 212.
void MicroblogEditorInputToolPanel::initToolPanel() {
  // A button not built counts as a right edge of 0, so the first one built starts at 35.
  auto rightEdge = [](const auto& node) { return node ? node->button()->frame().maxX() : 0.0; };
  const double width = frame().width();
  const double height = frame().height();
  if (nodeType_ & kMicroblogInputToolPicture) {
    pictureNode = std::make_shared<MicroblogInputToolPictureNode>();
    pictureNode->init();
    place(*pictureNode, 0, &MicroblogEditorInputToolPanel::onClickPictureButton);
  }
  if (nodeType_ & kMicroblogInputToolAtFriend) {
    atFriendNode = std::make_shared<MicroblogInputToolAtFriendNode>();
    atFriendNode->init();
    place(*atFriendNode, rightEdge(pictureNode), &MicroblogEditorInputToolPanel::onClickAtButton);
  }
  if (nodeType_ & kMicroblogInputToolTopic) {
    topicNode = std::make_shared<MicroblogInputToolTopicNode>();
    topicNode->init();
    // Topic follows mention when there is one, otherwise picture. With mask 54 it starts from
    // picture's right edge, 59, and lands at 94; with 62 mention ends at 118 and topic lands at
    // 153.
    const double left =
        (nodeType_ & kMicroblogInputToolAtFriend) ? rightEdge(atFriendNode) : rightEdge(pictureNode);
    place(*topicNode, left, &MicroblogEditorInputToolPanel::onClickTopicButton);
  }
  if (nodeType_ & kMicroblogInputToolSmiley) {
    // The bar's size is handed over for the node's main panel, which takes the bar's width and
    // sits below it.
    smileyNode = std::make_shared<MicroblogInputToolSmileyNode>(width, height);
    smileyNode->init();
    place(*smileyNode, rightEdge(topicNode), &MicroblogEditorInputToolPanel::onClickSmileyButton);
  }
  if (nodeType_ & kMicroblogInputToolMore) {
    moreNode = std::make_shared<MicroblogInputToolMoreNode>(width, height);
    moreNode->init();
    place(*moreNode, rightEdge(smileyNode), &MicroblogEditorInputToolPanel::onClickMoreButton);
  }
}

// Null when the smiley bit was not set, so callers check before use.
std::shared_ptr<QYVInputSmileyMainPanel> MicroblogEditorInputToolPanel::smileyMainPanel() const {
  return smileyNode ? std::dynamic_pointer_cast<QYVInputSmileyMainPanel>(smileyNode->mainPanel()) : nullptr;
}

std::shared_ptr<MicroblogInputMoreFunctionMainPanel> MicroblogEditorInputToolPanel::moreFunctionMainPanel()
    const {
  return moreNode ? std::dynamic_pointer_cast<MicroblogInputMoreFunctionMainPanel>(moreNode->mainPanel())
                  : nullptr;
}

// Call after initWithFrame, which creates the panels. A delegate for a panel this bar lacks is
// discarded.
void MicroblogEditorInputToolPanel::setEditorToolPanelDelegate(
    std::weak_ptr<QYVInputSmileyDelegate> smileyDelegate,
    std::weak_ptr<MicroblogInputMoreFunctionDelegate> moreDelegate) {
  if (auto panel = smileyMainPanel()) panel->setDelegate(std::move(smileyDelegate));
  if (auto panel = moreFunctionMainPanel()) panel->setDelegate(std::move(moreDelegate));
}

void MicroblogEditorInputToolPanel::setSmileyMainlPanelSendButtonEnable(bool enable) {
  if (auto panel = smileyMainPanel()) panel->sendButton()->setEnabled(enable);
}

// Makes the same request as a tap on the more button, but without sending More to the delegate.
void MicroblogEditorInputToolPanel::showMorePanel() {
  askForMainPanel(moreFunctionMainPanel());
}

void MicroblogEditorInputToolPanel::onClickPictureButton() {
  send(ChatInputViewDelegate::Method::PickPic);
}
void MicroblogEditorInputToolPanel::onClickAtButton() {
  send(ChatInputViewDelegate::Method::AtFriend);
}
void MicroblogEditorInputToolPanel::onClickTopicButton() {
  send(ChatInputViewDelegate::Method::Topic);
}
void MicroblogEditorInputToolPanel::onClickCameraButton() {
  send(ChatInputViewDelegate::Method::TakePic);
}

// The two calls are independent: the panel is requested even if the delegate does not answer
// Smiley.
void MicroblogEditorInputToolPanel::onClickSmileyButton() {
  askForMainPanel(smileyMainPanel());
  send(ChatInputViewDelegate::Method::Smiley);
}

void MicroblogEditorInputToolPanel::onClickMoreButton() {
  askForMainPanel(moreFunctionMainPanel());
  send(ChatInputViewDelegate::Method::More);
}
