/*
 * Turns a bit mask into a grid of buttons. create() constructs the panel and then runs build(),
 * which makes one entry per known bit, sets each up and places its button. A tap goes from the
 * button to the entry's override, then through sendType() to the delegate, which is held weakly by
 * the panel and by each entry.
 */
#include "social/forum/editor/ForumInputMoreFunctionMainPanel.h"

#include "foundation/categories/ZXUImageHelper.h"
#include "platform/app/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// stod reads the leading number, so "6.1.3" gives 6.1 and "10.2" gives 10.2, compared as numbers
// and not as text. A version that cannot be parsed counts as 7 or later.
bool isBeforeSystemVersion7() {
  const std::string version = plat::Device::current(&plat::DeviceFacts::systemVersion);
  try {
    return std::stod(version) < 7;
  } catch (const std::exception&) {
    return false;
  }
}

void setImageAndTitle(plat::Button& button, const plat::Image& image, const char* titleKey) {
  button.setImage(image, plat::kStateNormal);
  button.setTitle(ForumComponentHelper::localizedString(titleKey), plat::kStateNormal);
}

}  // namespace

// Runs after construction because both hooks are virtual: called from the base constructor they
// would reach the empty base versions. The button must exist before setupMoreFunctionButton()
// fills it, and the image must be set before its width is read for the insets.
void ForumInputMoreFunctionNode::setUp() {
  initMoreFunctionType();
  moreFunctionNodeButton =
      std::make_shared<plat::Button>(plat::Rect{0, 0, 60, 80}, plat::Button::Type::Custom);
  moreFunctionNodeButton->titleLabel()->setFont(plat::Font::systemFont(14));
  if (auto color = ForumComponentHelper::colorWithKey(kTitleColorKey)) {
    moreFunctionNodeButton->setTitleColor(*color, plat::kStateNormal);
    moreFunctionNodeButton->setTitleColor(*color, plat::kStateHighlighted);
  }
  // The entry lives as long as its panel, which also holds the button.
  moreFunctionNodeButton->addTarget([this](plat::Control& sender) { onClickMoreFunctionNodeButton(sender); },
                                    plat::kTouchUpInside);
  setupMoreFunctionButton();
  const double w = moreFunctionNodeButton->imageForState(plat::kStateNormal).width();
  if (isBeforeSystemVersion7()) {
    const double t = moreFunctionNodeButton->titleLabel()->frame().width();
    moreFunctionNodeButton->setImageEdgeInsets({-10, t / 2, 10, -t / 2});
  } else {
    // Opposite insets shift the image without resizing it. With w = 50 they are -10, 5, 10 and -5,
    // which centres the image in the 60 wide button and lifts it by 10.
    moreFunctionNodeButton->setImageEdgeInsets({-10, (60 - w) / 2, 10, -(60 - w) / 2});
  }
  moreFunctionNodeButton->titleLabel()->sizeToFit();
  // With w = 50 the insets are 25, -125, -25 and -75; the first and third push the title down by
  // 25, below the lifted image.
  moreFunctionNodeButton->setTitleEdgeInsets({25, -100 - w / 2, -25, w / 2 - 100});
}

void ForumInputMoreFunctionNode::onClickMoreFunctionNodeButton(plat::Control&) {}

void ForumInputMoreFunctionNode::sendType() {
  // A tap after the delegate has gone finds an empty lock and does nothing.
  if (auto d = delegate.lock()) d->onClickMoreFunctionButtonWithType(moreFunctionType);
}

void ForumInputMoreFunctionTakePhotoNode::setupMoreFunctionButton() {
  setImageAndTitle(*moreFunctionNodeButton,
                   zxu_reSizeImage(ForumComponentHelper::imageNamed("panel_tool_photo.png"), {50, 50}),
                   "ForumCommon.TakePhotoByCamer");
}

// This image keeps its own size, unlike the other two entries' 50 by 50, so the insets in setUp()
// follow whatever width it has.
void ForumInputMoreFunctionSelectPhotoNode::setupMoreFunctionButton() {
  setImageAndTitle(*moreFunctionNodeButton, ForumComponentHelper::imageNamed("panel_tool_image"),
                   "ForumCommon.Album");
}

void ForumInputMoreFunctionAtFriendNode::setupMoreFunctionButton() {
  setImageAndTitle(*moreFunctionNodeButton,
                   zxu_reSizeImage(ForumComponentHelper::imageNamed("post_comment_at_friend.png"), {50, 50}),
                   "ForumCommo.ATFriend");
}

std::shared_ptr<ForumInputMoreFunctionMainPanel> ForumInputMoreFunctionMainPanel::create(plat::Rect frame,
                                                                                         unsigned type) {
  // The constructor only stores the frame and the type; without build() the panel would have no
  // entries and no background.
  auto panel = std::make_shared<ForumInputMoreFunctionMainPanel>(frame, type);
  panel->build();
  return panel;
}

ForumInputMoreFunctionMainPanel::ForumInputMoreFunctionMainPanel(plat::Rect frame, unsigned type)
    : QYVInputMainPanel(frame), moreFunctionType_(type) {}

// The order of these tests is the order on screen. A type of 5 gives the camera entry, then the
// mention entry, with no gap between them; a type of 0 leaves just the background.
void ForumInputMoreFunctionMainPanel::build() {
  if (moreFunctionType_ & kForumMoreFunctionTakePhoto)
    moreFunctionArray_.push_back(std::make_shared<ForumInputMoreFunctionTakePhotoNode>());
  if (moreFunctionType_ & kForumMoreFunctionSelectPhoto)
    moreFunctionArray_.push_back(std::make_shared<ForumInputMoreFunctionSelectPhotoNode>());
  if (moreFunctionType_ & kForumMoreFunctionAtFriend)
    moreFunctionArray_.push_back(std::make_shared<ForumInputMoreFunctionAtFriendNode>());
  for (const auto& node : moreFunctionArray_)
    node->setUp();

  setBackgroundColor(plat::Color::clearColor());
  // Added before the buttons so that it lies beneath them.
  auto background =
      ForumComponentHelper::getBgViewImageWithImageKey(kBackgroundImageKey, kBackgroundColorKey);
  background->setFrame(bounds());
  addSubview(background);

  for (std::size_t i = 0; i < moreFunctionArray_.size(); ++i) {
    const auto& button = moreFunctionArray_[i]->moreFunctionNodeButton;
    // Columns are 80 apart and rows 95, which leaves 20 between the 60 wide buttons and 15 between
    // the 80 high ones. The fifth entry (i = 4) starts the second row at centre (50, 150).
    button->setCenter({static_cast<double>(i % 4) * 80 + 50, static_cast<double>(i / 4) * 95 + 55});
    addSubview(button);
  }
}

void ForumInputMoreFunctionMainPanel::setDelegate(std::weak_ptr<ForumInputMoreFunctionDelegate> d) {
  // When neither pointer orders before the other they share an owner, so setting the same living
  // delegate again changes nothing. An expired or empty pointer passes on, which clears the
  // delegate everywhere.
  if (!d.owner_before(delegate_) && !delegate_.owner_before(d) && !d.expired()) return;
  delegate_ = d;
  for (const auto& node : moreFunctionArray_)
    node->delegate = d;
}

std::shared_ptr<ForumInputMoreFunctionNode> ForumInputMoreFunctionMainPanel::getMoreFunctionNodeWithType(
    unsigned type) const {
  // The match is exact, not by bit: asking for 3 finds nothing even when entries 1 and 2 are both
  // there.
  for (const auto& node : moreFunctionArray_)
    if (node->moreFunctionType == type) return node;
  return nullptr;
}
