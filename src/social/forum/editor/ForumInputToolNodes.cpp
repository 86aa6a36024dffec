/*
 * Builds the single controls of the forum's input bars, styled from the skin, and handles the
 * events of the growing text area. The button, label and background nodes only prepare their
 * control; its frame comes from the bar that takes it. The text node stands between the text view
 * and the bar: as the view's delegate it passes height changes, edits and the return key on to its
 * own weakly held delegate. Before it reports a changed text it completes a half-deleted smiley
 * code, which needs the text kept from the previous change.
 */
#include "social/forum/editor/ForumInputToolNodes.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/base/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"

namespace {

// A key for which the skin has no colour leaves the label's present colour as it is.
void setSkinColor(plat::Label& label, const char* key) {
  if (auto color = ForumComponentHelper::colorWithKey(key)) label.setTextColor(*color);
}

}  // namespace

ForumInputToolTextViewBackgroundNode::ForumInputToolTextViewBackgroundNode() {
  textViewBackground = std::make_shared<plat::ImageView>();
  // The 5-point caps keep the image's edges unstretched, so only its middle grows with the text
  // area.
  textViewBackground->setImage(
      zxu_stretchableImageWithCapInsets(ForumComponentHelper::imageNamed(kImage), {5, 5, 5, 5}));
  textViewBackground->layer().setBorderWidth(1);
  textViewBackground->layer().setBorderColor(plat::Color::blackColor());
  textViewBackground->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
}

plat::ButtonPtr ForumInputToolButtonNode::makeButton(const char* normal, const char* highlighted) {
  auto button = plat::Button::withType(plat::Button::Type::Custom);
  button->setImage(ForumComponentHelper::imageNamed(normal), plat::kStateNormal);
  if (highlighted) button->setImage(ForumComponentHelper::imageNamed(highlighted), plat::kStateHighlighted);
  // Keeps the button at its distance from the bar's bottom edge when the bar grows taller with the
  // text.
  button->setAutoresizingMask(plat::kFlexibleTopMargin);
  return button;
}

ForumInputToolSmileyNode::ForumInputToolSmileyNode()
    : smileyButton(makeButton("post_tool_face.png", nullptr)) {}

ForumInputToolAtFriendNode::ForumInputToolAtFriendNode()
    : atFriendButton(makeButton("post_tool_at.png", "post_tool_at_select.png")) {}

ForumInputToolCameraNode::ForumInputToolCameraNode()
    : cameraButton(makeButton("post_tool_camera.png", "post_tool_camera_select.png")) {}

ForumInputToolPictureNode::ForumInputToolPictureNode()
    : pictureButton(makeButton("post_tool_picture.png", "post_tool_picture_select.png")) {}

ForumInputToolMoreFunctionNode::ForumInputToolMoreFunctionNode()
    : moreFunctionButton(makeButton("chat_public_more.png", nullptr)) {}

ForumInputToolWordCountNode::ForumInputToolWordCountNode() {
  wordCountLabel = std::make_shared<plat::Label>();
  wordCountLabel->setBackgroundColor(plat::Color::clearColor());
  wordCountLabel->setFont(plat::Font::systemFont(12));
  wordCountLabel->setTextAlignment(plat::TextAlignment::Right);
  wordCountLabel->setAutoresizingMask(plat::kFlexibleBottomMargin);
  setSkinColor(*wordCountLabel, kColorKey);
}

void ForumInputToolWordCountNode::setWordCount(std::size_t count, std::size_t total) {
  const std::string number = std::to_string(count);
  const std::string text = number + "/" + std::to_string(total);
  // With a total of 9, half rounds down to 4: counts 0 to 4 take the plain colour, 5 to 8 the near
  // colour, 9 and more the over colour. The total is tested first, so a total of 0 gives the over
  // colour.
  const char* key = count >= total ? kOverColorKey : count > total / 2 ? kNearColorKey : kColorKey;
  plat::AttributedString shown(text);
  if (auto color = ForumComponentHelper::colorWithKey(key))
    shown.addColor({0, plat::text::utf16Length(number)}, *color);
  // The attributed string goes in last so that the plain text does not replace it; only the digits
  // before the slash carry the added colour.
  wordCountLabel->setText(text);
  wordCountLabel->setAttributedText(shown);
}

std::shared_ptr<ForumInputToolTextViewNode> ForumInputToolTextViewNode::create(plat::Rect frame) {
  // The node must already be held by a shared pointer to become the view's delegate, hence a
  // factory and not a constructor.
  auto node = std::make_shared<ForumInputToolTextViewNode>();
  auto view = plat::GrowingTextView::create(frame);
  view->setMaxHeight(kMaxHeight);
  if (auto color = ForumComponentHelper::colorWithKey(kBackgroundColorKey)) view->setBackgroundColor(*color);
  const auto& inner = view->internalTextView();
  if (auto color = ForumComponentHelper::colorWithKey(kTextColorKey)) inner->setTextColor(*color);
  inner->setFont(plat::Font::systemFont(14));
  inner->setTextAlignment(plat::TextAlignment::Left);
  inner->setReturnKeyType(plat::ReturnKeyType::Send);
  inner->setScrollsToTop(false);
  view->setEnablesReturnKeyAutomatically(true);
  view->setAutocorrection(false);
  view->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  view->setDelegate(node);
  node->textView_ = std::move(view);
  return node;
}

void ForumInputToolTextViewNode::growingTextViewWillChangeHeight(plat::GrowingTextView& view, float height) {
  // Negative when the view grows: from 33 to 50 gives -17. The running sum takes the same sign.
  const double difference = view.frame().height() - height;
  totalYOffset_ += difference;
  if (difference != 0)
    if (auto d = delegate()) d->resizeChatInputViewToFit(difference);
}

bool ForumInputToolTextViewNode::growingTextViewShouldReturn(plat::GrowingTextView& view) {
  if (auto d = delegate()) d->onSendText(view.text());
  return true;
}

void ForumInputToolTextViewNode::growingTextViewDidChange(plat::GrowingTextView& view) {
  if (!view.text().empty()) {
    // The backup must still hold the earlier text while the deletion is checked. It is then read
    // again from the view, because the check may have shortened the text.
    processDeleteSmilelyToTextView(view, backupInputStr_);
    backupInputStr_ = view.text();
  }
  if (auto d = delegate()) d->growingTextViewDidChange(view.text());
}

bool ForumInputToolTextViewNode::growingTextViewShouldChangeText(plat::GrowingTextView& view,
                                                                 plat::Range range,
                                                                 const std::string& replacement) {
  auto d = delegate();
  return d ? d->growingTextViewShouldChangeText(view, range, replacement) : true;
}

void ForumInputToolTextViewNode::processDeleteSmilelyToTextView(plat::GrowingTextView& view,
                                                                const std::string& backup) {
  const std::string before = view.text();
  ForumPostProgress::processDeleteSmilelyToTextView(*view.internalTextView(), backup);
  // The removal works on the inner text view, so the growing view is asked to measure again, but
  // only if the text really changed.
  if (view.text() != before) view.refreshHeight();
}
