/*
 * Turns a type mask into a panel of function buttons and routes their taps to one delegate. The
 * panel creates a node per recognised bit, has it build its button, then centres that button in a
 * grid and adds it as a subview. A tap runs the subclass's click override, which reads the
 * delegate stored in the node itself, so a delegate given to the panel has to be passed on to its
 * nodes before taps are reported.
 */
#include "social/microblog/composeinput/MicroblogInputMoreFunctionMainPanel.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

// The steps are between button centres. With 60 × 80 buttons they leave gaps of 20 across and 15
// down, and the first button starts at (20, 15).
constexpr double kColumnStep = 80;
constexpr double kRowStep = 95;
constexpr double kFirstCentreX = 50;
constexpr double kFirstCentreY = 55;
constexpr int kPerRow = 4;

}  // namespace

// The button must exist before its images are set, and the insets are computed from the normal
// image's width, so the last three steps cannot be swapped.
void MicroblogInputMoreFunctionNode::init() {
  initMoreFunctionType();
  initMoreFunctionNode();
  setupMoreFunctionButton();
  setMoreFunctionNodeButtonEdgeInsets();
}

void MicroblogInputMoreFunctionNode::initMoreFunctionNode() {
  moreFunctionNodeButton_ = std::make_shared<plat::Button>(plat::Rect{0, 0, kButtonWidth, kButtonHeight});
  moreFunctionNodeButton_->titleLabel()->setFont(plat::Font::systemFont(12));
  if (auto colour = MicroBlogComponentHelper::colorWithKey("color_2"))
    moreFunctionNodeButton_->setTitleColor(*colour, plat::kStateNormal);
  // shared_from_this() needs a node already owned by a shared_ptr, which rules out calling this
  // from a constructor. The bound member is virtual, so the tap lands in the subclass's override.
  moreFunctionNodeButton_->addTarget(shared_from_this(),
                                     &MicroblogInputMoreFunctionNode::onClickMoreFunctionNodeButton,
                                     plat::kTouchUpInside);
}

void MicroblogInputMoreFunctionNode::setupButton(const std::string& normal, const std::string& pressed,
                                                 const std::string& titleKey) {
  moreFunctionNodeButton_->setImage(MicroBlogComponentHelper::imageNamed(normal), plat::kStateNormal);
  moreFunctionNodeButton_->setImage(MicroBlogComponentHelper::imageNamed(pressed), plat::kStateHighlighted);
  moreFunctionNodeButton_->setTitle(MicroBlogComponentHelper::localizedString(titleKey), plat::kStateNormal);
}

void MicroblogInputMoreFunctionNode::setMoreFunctionNodeButtonEdgeInsets() {
  // The image sits above the button's centre and the title below it.
  const double w = moreFunctionNodeButton_->imageForState(plat::kStateNormal).width();
  // Both pairs of insets cancel out, so the image area is shifted and not resized. For an image 30
  // wide the values are -10, 15, 10, -15.
  moreFunctionNodeButton_->setImageEdgeInsets({-10, (kButtonWidth - w) / 2, 10, -(kButtonWidth - w) / 2});
  moreFunctionNodeButton_->titleLabel()->sizeToFit();
  // The horizontal pair adds up to -200 whatever the image width, which gives the title extra
  // room; an image 30 wide yields -115 and -85.
  moreFunctionNodeButton_->setTitleEdgeInsets({25, -100 - w / 2, -25, w / 2 - 100});
}

// A node without an override ignores its taps.
void MicroblogInputMoreFunctionNode::onClickMoreFunctionNodeButton(plat::Control&) {}

namespace {

// One delegate serves all the nodes, so the type tells it which was tapped. Once the delegate is
// gone the tap is dropped.
void report(const MicroblogInputMoreFunctionNode& node) {
  if (auto d = node.delegate()) d->onClickMoreFunctionButtonWithType(node.moreFunctionType());
}

}  // namespace

void MicroblogInputMoreFunctionAudioNode::setupMoreFunctionButton() {
  setupButton("social_publish_icon_voice_normal.png", "social_publish_icon_voice_pressed.png",
              "MicroBlogEditDecorator_Audio");
}
void MicroblogInputMoreFunctionAudioNode::onClickMoreFunctionNodeButton(plat::Control&) {
  report(*this);
}

void MicroblogInputMoreFunctionVideoNode::setupMoreFunctionButton() {
  setupButton("social_publish_icon_video_normal.png", "social_publish_icon_video_pressed.png",
              "MicroBlogEditDecorator_Video");
}
void MicroblogInputMoreFunctionVideoNode::onClickMoreFunctionNodeButton(plat::Control&) {
  report(*this);
}

void MicroblogInputMoreFunctionVoteNode::setupMoreFunctionButton() {
  setupButton("social_publish_icon_vote_normal.png", "social_publish_icon_vote_pressed.png",
              "MicroBlogEditDecorator_Vote");
}
void MicroblogInputMoreFunctionVoteNode::onClickMoreFunctionNodeButton(plat::Control&) {
  report(*this);
}

// Use this rather than the constructor: build() is private, and a panel constructed directly has
// no nodes.
std::shared_ptr<MicroblogInputMoreFunctionMainPanel> MicroblogInputMoreFunctionMainPanel::initWithFrame(
    plat::Rect frame, std::uint64_t type) {
  auto panel = std::make_shared<MicroblogInputMoreFunctionMainPanel>(frame, type);
  panel->build();
  return panel;
}

MicroblogInputMoreFunctionMainPanel::MicroblogInputMoreFunctionMainPanel(plat::Rect frame, std::uint64_t type)
    : QYVInputMainPanel(frame), moreFunctionType_(type) {}

void MicroblogInputMoreFunctionMainPanel::build() {
  if (auto colour = MicroBlogComponentHelper::colorWithKey("color_10")) setBackgroundColor(*colour);
  // Push order decides the grid slot, and an unset bit leaves no gap: without video, audio takes
  // the first slot.
  if (moreFunctionType_ & kMicroblogMoreFunctionVideo)
    moreFunctionArray_.push_back(std::make_shared<MicroblogInputMoreFunctionVideoNode>());
  if (moreFunctionType_ & kMicroblogMoreFunctionAudio)
    moreFunctionArray_.push_back(std::make_shared<MicroblogInputMoreFunctionAudioNode>());
  if (moreFunctionType_ & kMicroblogMoreFunctionVote)
    moreFunctionArray_.push_back(std::make_shared<MicroblogInputMoreFunctionVoteNode>());
  for (std::size_t i = 0; i < moreFunctionArray_.size(); ++i) {
    auto& node = moreFunctionArray_[i];
    // The button is null until init() has run.
    node->init();
    const auto& button = node->moreFunctionNodeButton();
    // Index 0 is centred at (50, 55) and index 2 at (210, 55); an index of 4 would wrap to (50,
    // 150).
    button->setCenter({static_cast<double>(i % kPerRow) * kColumnStep + kFirstCentreX,
                       static_cast<double>(i / kPerRow) * kRowStep + kFirstCentreY});
    addSubview(button);
  }
}

void MicroblogInputMoreFunctionMainPanel::setDelegate(std::weak_ptr<MicroblogInputMoreFunctionDelegate> d) {
  // Neither owner ordering before the other means both pointers share an owner, so a live delegate
  // set twice is skipped. An expired or empty pointer goes through, which lets an empty one clear
  // the panel and its nodes.
  if (!d.owner_before(delegate_) && !delegate_.owner_before(d) && !d.expired()) return;
  delegate_ = d;
  for (const auto& node : moreFunctionArray_)
    node->setDelegate(d);
}

// Compares for equality, not by bit, so a mask combining several types finds nothing.
std::shared_ptr<MicroblogInputMoreFunctionNode>
MicroblogInputMoreFunctionMainPanel::getMoreFunctionNodeWithType(std::uint64_t type) const {
  for (const auto& node : moreFunctionArray_)
    if (node->moreFunctionType() == type) return node;
  return nullptr;
}
