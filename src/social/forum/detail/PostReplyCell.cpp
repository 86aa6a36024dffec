/*
 * Shows one reply to a post as a rich text document with the landlord tag and the delete mark set
 * among its words. cellHeightForReplyCell prepares and measures the document kept in the comment,
 * and drawCellWithData runs it again before handing the document to documentView_. Tag and mark
 * are image elements that carry a key; the document view asks viewForElement for the real label or
 * button by that key. Taps leave the cell through callbacks such as jumpToUrl_ and deleteReply_,
 * and do nothing when none is set.
 */
#include "social/forum/detail/PostReplyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SystemColors.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/PostCommentSubView.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

// When the skin has no colour for the key, the fallback is used with the key attached to it.
plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return ForumComponentHelper::colorWithKey(key).value_or(fallback.withKey(key));
}

// The size reserves the space in the text line; the key is what viewForElement later recognises
// the element by.
std::shared_ptr<QYVImageElement> keyedImage(const char* name, plat::Size maxSize, const char* key) {
  auto image = QYVImageElement::elementWithImageName(name, maxSize);
  image->key = key;
  return image;
}

// The first microblog text run beginning with ":" becomes ":", the tag, a blank and the rest.
void addLandlordTag(QYVDocument& document) {
  if (!document.childElements) return;
  auto& runs = *document.childElements;
  for (auto it = runs.begin(); it != runs.end(); ++it) {
    const auto weibo = std::dynamic_pointer_cast<QYVWeiboTextElement>(*it);
    // rfind with position 0 matches only at the very start, so a colon further inside a run
    // doesn't count.
    if (!weibo || weibo->text().rfind(':', 0) != 0) continue;
    const std::string rest = weibo->text().substr(1);
    it = runs.erase(it);
    // A blank keeps the tag's box off the first letter of the comment.
    it = runs.insert(it, QYVTextElement::elementWithText(" " + rest));
    it = runs.insert(it, keyedImage(PostReplyCell::kLandlordImage, {33, 15}, PostReplyCell::kLandlordKey));
    runs.insert(it, QYVTextElement::elementWithText(":"));
    return;
  }
}

}  // namespace

PostReplyCell::PostReplyCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      documentView_(std::make_shared<QYVDocumentView>()) {
  documentView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(documentView_);
}

PostReplyCell::~PostReplyCell() {
  // The view is held by a shared pointer and could outlive the cell, so it must not keep the cell
  // as its delegate.
  documentView_->setDelegate({});
}

// A uid of 0 skips the comparisons, so it can't match an id that is 0 as well. Otherwise one match
// is enough: the comment's objectUserID or userID, the thread's uid or the post's uid. A
// sectionRole of 1 or 2 allows it without any match. Null post or thread information only drops
// the rules that need it, and without a post the last rule gives false.
bool PostReplyCell::mayDelete(const CmtIrtComment& comment, const UIForumPostInfo* postInfo,
                              const UIForumThreadInfo* threadInfo) {
  const std::uint64_t me = forumCurrentUid();
  if (me != 0) {
    if (me == comment.objectUserID) return true;
    if (threadInfo && me == threadInfo->threadInfo.uid) return true;
    if (me == comment.userID) return true;
    if (postInfo && me == postInfo->postInfo.uid) return true;
  }
  return postInfo && (postInfo->sectionRole == 1 || postInfo->sectionRole == 2);
}

// Not a plain calculation: it fills in a missing document, changes its elements and builds it. Tag
// and mark have to be in place before build, because they take up room and can push the text onto
// another line. A document 30 high gives 30 plus kTextTop above and below.
double PostReplyCell::cellHeightForReplyCell(UIForumCommentInfo& comment, const UIForumPostInfo* postInfo,
                                             const UIForumThreadInfo* threadInfo) {
  if (!comment.document) comment.document = forum_ui::plainDocument("");
  auto& document = *comment.document;
  if (!document.childElements) document.childElements = std::vector<QYVElementPtr>();
  if (postInfo && comment.commentInfo.userID == postInfo->postInfo.uid) addLandlordTag(document);
  if (mayDelete(comment.commentInfo, postInfo, threadInfo)) {
    // A blank keeps the delete mark off the time that ends the comment.
    document.childElements->push_back(QYVTextElement::elementWithText(" "));
    document.childElements->push_back(keyedImage(kDeleteImage, {20, 16}, kDeleteKey));
  }
  // Builder, text width and base font are set up once per document. Later calls keep them, even if
  // the screen width has changed since.
  if (!document.builder) {
    const double width = plat::Screen::main().bounds().size.width - kTextLeft - kRightMargin;
    document.builder =
        std::make_shared<QYVAttributedStringBuilder>(comment.document, plat::Size{width, kLayoutHeight});
    auto attribute = std::make_shared<QYVElementAttribute>();
    attribute->font = plat::Font::named("Helvetica", 13);
    attribute->textColor = skinColor("forum_qyvelementattribute_text_color", plat::Color::blackColor());
    document.attribute = attribute;
  }
  document.build();
  return document.size().height + 2 * kTextTop;
}

void PostReplyCell::drawCellWithData(const std::shared_ptr<UIForumCommentInfo>& comment) {
  // The cell has no shared owner yet while its constructor runs, so the delegate is set here.
  documentView_->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(plat::shared(this)));
  commentInfo_ = comment;
  // A reused cell still holds its former comment's document, so both document and frame are
  // cleared.
  if (!comment) {
    documentView_->setDocument(nullptr);
    documentView_->setFrame({});
    return;
  }
  // Called for its effect on the document, the height is dropped. It must precede the size read
  // below, and postInfo_ and threadInfo_ must be set before drawing, as they decide on tag and
  // mark.
  cellHeightForReplyCell(*comment, postInfo_.get(), threadInfo_.get());
  documentView_->setDocument(comment->document);
  documentView_->setFrame({plat::Point{kTextLeft, kTextTop}, comment->document->size()});
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
}

// Returns null for elements that need no view of their own, among them images with neither key.
// The tap handlers hold cell and element weakly and do nothing once either is gone.
plat::ViewPtr PostReplyCell::viewForElement(const QYVElementPtr& element) {
  std::weak_ptr<PostReplyCell> weak = plat::shared(this);
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element)) {
    auto button = QYVLinkButton::create();
    button->element = mention;
    button->highlightColor = skinColor(PostCommentSubView::kLinkHighlightKey, plat::Color(0, 0, 0, 0.2));
    std::weak_ptr<QYVAtFriendElement> target = mention;
    button->addTarget(
        [weak, target](plat::Control&) {
          const auto self = weak.lock();
          if (const auto element = target.lock(); self && element) self->atFriendPushed(element);
        },
        plat::kTouchUpInside);
    return button;
  }
  if (auto image = std::dynamic_pointer_cast<QYVImageElement>(element)) {
    // The element itself only keeps 20 by 16 free in the text; this button is what the reader sees
    // and taps.
    if (image->key == kDeleteKey) {
      auto button = QYVLinkButton::create();
      button->setImage(ForumComponentHelper::imageNamed(kDeleteNormal));
      button->setImage(ForumComponentHelper::imageNamed(kDeleteSelected), plat::kStateHighlighted);
      button->addTarget(
          [weak](plat::Control&) {
            if (const auto self = weak.lock()) self->deleteReply();
          },
          plat::kTouchUpInside);
      return button;
    }
    if (image->key == kLandlordKey) {
      auto label = std::make_shared<plat::Label>();
      label->setFont(plat::Font::systemFont(10));
      label->layer().setCornerRadius(2);
      label->setClipsToBounds(true);
      label->setTextColor(skinColor(kLandlordColorKey, plat::Color::whiteColor()));
      label->setText(ForumComponentHelper::localizedString(kLandlordTextKey));
      label->setTextAlignment(plat::TextAlignment::Center);
      label->setBackgroundColor(
          plat::colorWithPatternImage(ForumComponentHelper::imageNamed(kLandlordBackground)));
      return label;
    }
    return nullptr;
  }
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = PostCommentSubView::linkTipButton(link);
    std::weak_ptr<QYVLinkElement> target = link;
    button->addTarget(
        [weak, target](plat::Control&) {
          const auto self = weak.lock();
          if (const auto element = target.lock(); self && element) self->onLinkPushed(element);
        },
        plat::kTouchUpInside);
    return button;
  }
  return nullptr;
}

void PostReplyCell::atFriendPushed(const std::shared_ptr<QYVAtFriendElement>& element) {
  if (jumpToUserHome_ && element) jumpToUserHome_(element);
}

void PostReplyCell::onLinkPushed(const std::shared_ptr<QYVLinkElement>& element) {
  if (jumpToUrl_ && element) jumpToUrl_(element->linkText);
}

// Removes nothing itself: the owner of the callback gets the comment's uuid, its objectID and the
// section information. Without a comment, as after drawing null, the tap is ignored.
void PostReplyCell::deleteReply() {
  if (!deleteReply_ || !commentInfo_) return;
  deleteReply_(commentInfo_->commentInfo.uuid.value_or(""), commentInfo_->commentInfo.objectID.value_or(""),
               sectionInfo_);
}
