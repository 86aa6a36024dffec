/*
 * Creates the tool bar's buttons and, for the smiley and more nodes, the main panel each one
 * opens. All of it happens in initNode, so button() and mainPanel() return null before init() is
 * called. Positions and tap actions are left to the tool bar, which also reads the stored panels
 * when it wants one shown.
 */
#include "social/microblog/composeinput/MicroblogInputToolNode.h"

#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/composeinput/MicroblogInputMoreFunctionMainPanel.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// Has to match MicroblogInputPanel::kMainPanelHeight, the slot these panels are put in.
constexpr double kMainPanelHeight = 220;
constexpr unsigned kAllTabs = 7;

}  // namespace

// The x of 0 is provisional: the tool bar sets the origin when it places the button.
plat::ButtonPtr MicroblogInputToolNode::makeButton(const std::string& normal, const std::string& pressed) {
  auto button = std::make_shared<plat::Button>(plat::Rect{0, kButtonTop, kButtonSide, kButtonSide});
  button->setImage(MicroBlogComponentHelper::imageNamed(normal), plat::kStateNormal);
  button->setImage(MicroBlogComponentHelper::imageNamed(pressed), plat::kStateHighlighted);
  button->setAutoresizingMask(plat::kFlexibleTopMargin);
  return button;
}

void MicroblogInputToolPictureNode::initNode() {
  pictureButton =
      makeButton("general_input_bottom_picture_normal.png", "general_input_bottom_picture_pressed.png");
}

void MicroblogInputToolAtFriendNode::initNode() {
  atFriendButton = makeButton("general_input_bottom_a_normal.png", "general_input_bottom_a_pressed.png");
}

void MicroblogInputToolTopicNode::initNode() {
  topicButton = makeButton("general_input_bottom_hot_normal.png", "general_input_bottom_hot_pressed.png");
}

void MicroblogInputToolSmileyNode::initNode() {
  smileyButton = makeButton("general_input_bottom_face_normal.png", "general_input_bottom_face_pressed.png");
  // The recent tab is filled from the catalogue when the panel is built.
  QYVSmileyManager::instance()->loadRecentSmileyForLoginUser(MicroBlogComponentHelper::currentUid());
  // Starting at the bar's height puts the panel directly under the bar: for a bar 44 tall it spans
  // 44 to 264.
  mainPanel_ = QYVInputSmileyMainPanel::initWithFrame({0, barHeight_, barWidth_, kMainPanelHeight}, kAllTabs);
}

void MicroblogInputToolMoreNode::initNode() {
  moreButton = makeButton("general_input_bottom_more_normal.png", "general_input_bottom_more_pressed.png");
  // The panel has no delegate yet, so taps on its functions go nowhere until the tool bar's
  // setEditorToolPanelDelegate supplies one.
  mainPanel_ = MicroblogInputMoreFunctionMainPanel::initWithFrame(
      {0, barHeight_, barWidth_, kMainPanelHeight},
      kMicroblogMoreFunctionVideo | kMicroblogMoreFunctionAudio | kMicroblogMoreFunctionVote);
}
