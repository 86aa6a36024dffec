/*
 * Measures and draws a post's text with its picture grid underneath, for server posts and for
 * posts still being sent. Each kind of post is turned into one picture list, and from there both
 * share the same text layout, grid height and drawing code. The height pass builds the text
 * document, and the draw only reads the size stored in it, so a height call has to come first.
 * Taps on mentions, links and pictures come back through the two delegate interfaces and leave
 * through blocks, which may be unset.
 */
#include "social/forum/postlist/PostContentSubCell.h"

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/PostCommentSubView.h"
#include "social/forum/postlist/PostListLayout.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

constexpr double kTextLeft = 10;
constexpr double kGridLeft = 7;
constexpr double kGridGap = 10;
constexpr double kGridExtra = 11;
constexpr double kLayoutHeight = 5000;

// The subview list is read again on every turn because each removal changes it; iterating over it
// directly would walk a list that is shrinking.
void removePictureViews(plat::View& grid) {
  while (!grid.subviews().empty()) {
    const auto last = grid.subviews().back();
    last->removeFromSuperview();
  }
}

// Both the height pass and the draw get the grid's height here, so the space a row reserves and
// the frame the grid receives agree as long as the pictures and the local flag are the same.
double gridHeight(const ForumMultiPicView::ImageList& pictures, bool local) {
  const double side = postlist::pictureWidth();
  return ForumMultiPicView::calMultiPicViewHeightWithImageList(pictures, local, local, local ? side : 0, side,
                                                               PostContentSubCell::kPictureMargin);
}

}  // namespace

PostContentSubCell::PostContentSubCell(plat::Rect frame)
    : plat::View(frame),
      contentPicsView_(std::make_shared<ForumMultiPicView>()),
      documentView_(std::make_shared<QYVDocumentView>()) {
  contentPicsView_->setFrame({kGridLeft, 0, frame.width() - 14, 0});
  contentPicsView_->setPicWidth(postlist::pictureWidth());
  contentPicsView_->setPicMargin(kPictureMargin);
  documentView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(contentPicsView_);
  addSubview(documentView_);
}

PostContentSubCell::~PostContentSubCell() {
  // documentView() hands out shared ownership, so the document view can outlive this one; clearing
  // the delegate keeps it from reporting to a destroyed object.
  documentView_->setDelegate({});
}

std::vector<MultiPicture> PostContentSubCell::getImageArray(const std::vector<std::string>& dentryIds,
                                                            const std::optional<std::string>& addtion) {
  plat::Value table;
  if (addtion && !addtion->empty()) table = zxu_jsonValue(*addtion);
  // Text that parses to something other than a JSON object, such as an array, is treated like a
  // missing addition: the pictures are still listed, just without file types.
  if (!table.isDictionary()) table = plat::Value();
  std::vector<MultiPicture> pictures;
  for (const auto& id : dentryIds) {
    // Checked before each append, so 35 ids give the first 30 pictures in their original order.
    if (pictures.size() == kMaxPictures) break;
    MultiPicture picture;
    picture.image_big = CSDentry::getDownURLWithSession("", id, "", kFullSize).value_or("");
    picture.image_small = CSDentry::getDownURLWithSession("", id, "", kThumbnailSize).value_or("");
    // An id with no type, or an empty one, leaves image_ext at its default.
    if (const auto* ext = table[id].asString(); ext && !ext->empty()) picture.image_ext = *ext;
    picture.image_width = postlist::pictureWidth();
    picture.image_height = kPictureHeight;
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

ForumMultiPicView::ImageList PostContentSubCell::picturesOf(const UIForumPostInfo& post) {
  ForumMultiPicView::ImageList list;
  if (!post.imageUrlArray) return list;
  for (auto& picture : getImageArray(*post.imageUrlArray, post.postInfo.addition))
    list.emplace_back(std::move(picture));
  return list;
}

ForumMultiPicView::ImageList PostContentSubCell::picturesOf(const UIForumSendingPostInfo& post) {
  ForumMultiPicView::ImageList list;
  // Values that cannot be turned into an image are skipped, so the list can be shorter than
  // imageArr.
  for (const auto& value : post.imageArr)
    if (auto image = plat::ImageObject::imageFrom(value)) list.emplace_back(std::move(*image));
  return list;
}

// Returns the height of the text alone, 0 without a document. It also empties the grid, so a view
// that is measured shows no pictures until it is drawn again.
double PostContentSubCell::layOutText(const std::shared_ptr<QYVDocument>& document) {
  removePictureViews(*contentPicsView_);
  if (!document) return 0;
  // The builder and its attributes are made once and kept in the document, so measuring the same
  // post again reuses them. The text width is fixed at that first pass: 290 points on a 320 point
  // screen.
  if (!document->builder) {
    document->builder = std::make_shared<QYVAttributedStringBuilder>(
        document, plat::Size{postlist::screenWidth() - 30, kLayoutHeight});
    document->attribute = PostCommentSubView::listTextAttribute();
  }
  // Set before build(), which produces the size returned below; the line limit has to be in place
  // by then.
  document->numberOfLines = 2;
  document->build();
  return document->size().height;
}

double PostContentSubCell::calculateCellHeightWithPostInfo(const UIForumPostInfo& post) {
  double height = layOutText(post.document);
  // With text 40 points high and a grid of 90, the result is 40 + 90 + 11 = 141. The draw starts
  // the grid at 40 + 10 = 50 and ends it at 140, which leaves one point free at the bottom.
  if (post.imageUrlArray && !post.imageUrlArray->empty())
    height += gridHeight(picturesOf(post), false) + kGridExtra;
  return height;
}

double PostContentSubCell::calculateCellHeightWithSendingPost(const UIForumSendingPostInfo& post) {
  double height = layOutText(post.document);
  // The test is on the decoded images, not on the raw values, so a post whose images all fail to
  // decode adds neither a grid nor its extra space.
  const auto pictures = picturesOf(post);
  if (!pictures.empty()) height += gridHeight(pictures, true) + kGridExtra;
  return height;
}

void PostContentSubCell::reset() {
  contentPicsView_->setFrame({});
  documentView_->setFrame({});
  documentView_->setDocument(nullptr);
  removePictureViews(*contentPicsView_);
  // The delegates are connected here and not in the constructor because a shared pointer to this
  // view exists only once construction is over.
  const auto self = plat::shared(this);
  documentView_->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(self));
  contentPicsView_->setDelegate(std::static_pointer_cast<MultiPicViewDelegate>(self));
}

void PostContentSubCell::draw(const std::shared_ptr<QYVDocument>& document,
                              ForumMultiPicView::ImageList pictures, bool local) {
  // A reused view still holds the last post's frames and pictures. Resetting first means a post
  // without pictures ends up with an empty grid of zero size.
  reset();
  documentView_->setDocument(document);
  // The size comes from the last height pass on this document; nothing in the draw lays the text
  // out. A null document gives a zero frame, and the grid then starts at 10.
  documentView_->setFrame({plat::Point{kTextLeft, 0}, document ? document->size() : plat::Size{}});
  if (!pictures.empty()) {
    // Has to be computed before the list is moved into the grid below.
    const double height = gridHeight(pictures, local);
    contentPicsView_->setFrame(
        {kGridLeft, documentView_->frame().maxY() + kGridGap, frame().width() - 14, height});
    contentPicsView_->drawMuitiPivViewWithImageList(std::move(pictures), local, local,
                                                    local ? postlist::pictureWidth() : 0);
  }
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
}

void PostContentSubCell::drawCellWithPostInfo(const UIForumPostInfo& post) {
  draw(post.document, picturesOf(post), false);
}

void PostContentSubCell::drawCellWithSendingPostInfo(const UIForumSendingPostInfo& post) {
  draw(post.document, picturesOf(post), true);
}

// Supplies the button that covers a mention or a link. The handlers hold this view weakly, since
// the buttons end up inside a document view that it owns, but hold the element strongly so that it
// is still there when the tap arrives.
plat::ViewPtr PostContentSubCell::viewForElement(const QYVElementPtr& element) {
  std::weak_ptr<PostContentSubCell> weak = plat::shared(this);
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element)) {
    auto button = QYVLinkButton::create();
    button->element = mention;
    button->highlightColor = ForumComponentHelper::colorWithKey(PostCommentSubView::kLinkHighlightKey)
                                 .value_or(plat::Color(0, 0, 0, 0.2));
    button->addTarget(
        [weak, mention](plat::Control&) {
          if (auto self = weak.lock()) self->atFriendPushed(mention);
        },
        plat::kTouchUpInside);
    return button;
  }
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = PostCommentSubView::linkTipButton(link);
    button->addTarget(
        [weak, link](plat::Control&) {
          if (auto self = weak.lock()) self->linkPushed(link);
        },
        plat::kTouchUpInside);
    return button;
  }
  // Other kinds of element get no covering view.
  return nullptr;
}

void PostContentSubCell::multiPicView(ForumMultiPicView& view, long clickedIndex) {
  if (!jumpToLookPicBlock_) return;
  std::vector<MultiPicture> pictures;
  // Local images are left out of the reported list. A grid drawn from a server post holds only
  // MultiPicture entries, so there the clicked index still points at the same picture after the
  // copy.
  for (const auto& picture : view.imageList())
    if (const auto* remote = std::get_if<MultiPicture>(&picture)) pictures.push_back(*remote);
  jumpToLookPicBlock_(pictures, clickedIndex);
}

void PostContentSubCell::atFriendPushed(const QYVElementPtr& element) {
  const auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element);
  // The element is cast again because this method accepts any element; one that is not a mention
  // is ignored. The friend id goes through plat::Value to become the numeric uid.
  if (jumpToUserHome_ && mention) jumpToUserHome_(plat::Value(mention->friendId).unsignedLongLongValue());
}

void PostContentSubCell::linkPushed(const QYVElementPtr& element) {
  const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element);
  if (urlClickBlock_ && link) urlClickBlock_(link->linkText);
}
