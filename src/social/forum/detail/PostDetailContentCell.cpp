/*
 * Measures and draws the post row in two passes that must agree. The static height query lays the
 * text out and adds up header, text and picture grid; the draw then walks the same parts
 * downwards, each step taking the y where the last one ended and returning its own end. The layout
 * is kept in the post's document, so the height has to be asked before the draw. Subviews are made
 * once in initSubViews, and each post moves and refills them. Taps leave through callbacks or the
 * delegate, and do nothing when those are not set.
 */
#include "social/forum/detail/PostDetailContentCell.h"

#include <cmath>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/PostCommentSubView.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

constexpr double kAvatarX = 18;
constexpr double kAvatarY = 12;
constexpr double kAvatarSide = 40;
constexpr double kTagY = 15;
constexpr double kTagHeight = 15;
constexpr double kHeaderY = 18;
constexpr double kLayoutHeight = 5000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

double widthOf(const plat::Label& label) {
  return plat::TextMetrics::width(label.text(), label.font());
}

// The builder is made on the first call and kept, so the width, the screen less 30 (290 on a
// screen of 320), is fixed then; later calls only run build again. A null document is left alone.
void layOut(const std::shared_ptr<QYVDocument>& document) {
  if (!document) return;
  if (!document->builder) {
    document->builder = std::make_shared<QYVAttributedStringBuilder>(
        document, plat::Size{PostDetailContentCell::screenWidth() - 30, kLayoutHeight});
    document->attribute = PostCommentSubView::listTextAttribute();
  }
  document->build();
}

// Capped like the list imageUrlsToWeiboV2Images makes, so that the measured height and the drawn
// grid count the same tiles; a post without an array counts 0.
std::size_t pictureCount(const UIForumPostInfo& post) {
  return post.imageUrlArray ? std::min(post.imageUrlArray->size(), PostDetailContentCell::kMaxPictures) : 0;
}

}  // namespace

PostDetailContentCell::PostDetailContentCell(Style style, std::string reuseIdentifier)
    : PostBaseCell(style, std::move(reuseIdentifier)) {}

PostDetailContentCell::~PostDetailContentCell() {
  // The view has this cell as its delegate and can outlive it through documentView(), so the link
  // is cut here. The view is null if initSubViews never ran.
  if (documentView_) documentView_->setDelegate({});
}

double PostDetailContentCell::screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// The 50 is an inset of 15 on the left and right plus two gaps of kPictureMargin: a screen of 320
// gives tiles of 90, and 3 * 90 + 2 * 10 = 290 fills the grid's width.
double PostDetailContentCell::pictureSide() {
  return (screenWidth() - 50) / 3;
}

// Adds full rows and the gaps between them. With tiles of 90, five pictures take ceil(5 / 3) = 2
// rows, 2 * 90 + 10 = 190, and seven take 3 rows, 290. A single picture is one tile, held to
// kSingleTileLimit on wide screens.
double PostDetailContentCell::gridHeight(std::size_t pictures) {
  const double side = pictureSide();
  if (pictures == 0) return 0;
  if (pictures == 1) return side < kSingleTileLimit ? side : kSingleTileLimit;
  const std::size_t columns = pictures == 4 ? 2 : 3;
  const double rows = std::ceil(double(pictures) / double(columns));
  return rows * side + (rows - 1) * kPictureMargin;
}

// Must add the same gaps as the draw steps. With a text 40 high and five tiles of 90: 52 + 12 + 40
// = 104, plus 190 + 8 makes 302, where the draw ends, plus kBottomGap makes 322. The text gap
// counts even without a document.
double PostDetailContentCell::cellHeightForPostCell(const UIForumPostInfo& post) {
  layOut(post.document);
  const double textHeight = post.document ? post.document->size().height : 0;
  double height = kHeaderHeight + kTextGap + textHeight;
  if (const std::size_t pictures = pictureCount(post)) height += gridHeight(pictures) + kGridGap;
  return height + kBottomGap;
}

std::vector<MultiPicture> PostDetailContentCell::imageUrlsToWeiboV2Images(
    const std::vector<std::string>& ids, const std::optional<std::string>& addtion) {
  plat::Value types;
  // The addition is read as a JSON object from picture id to extension; anything else becomes an
  // empty value, and the pictures keep their default extension.
  if (addtion && !addtion->empty()) types = zxu_jsonValue(*addtion);
  if (!types.isDictionary()) types = plat::Value();
  std::vector<MultiPicture> pictures;
  for (const auto& id : ids) {
    if (pictures.size() == kMaxPictures) break;
    MultiPicture picture;
    // An id without an address still gets an entry, with an empty string, so positions in the
    // result match those in ids.
    picture.image_big = CSDentry::getDownURLWithSession("", id, "", kFullSize).value_or("");
    picture.image_small = CSDentry::getDownURLWithSession("", id, "", kThumbnailSize).value_or("");
    if (const auto* ext = types[id].asString(); ext && !ext->empty()) picture.image_ext = *ext;
    picture.image_width = pictureSide();
    picture.image_height = pictureSide();
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

// The base call comes first because the avatar, the tags and the content view used below come from
// the base class.
void PostDetailContentCell::initSubViews() {
  PostBaseCell::initSubViews();
  const double width = screenWidth();
  if (const auto color = ForumComponentHelper::colorWithKey("forum_postcommnetsubcell_backgroundcolor"))
    setBackgroundColor(*color);
  lineView_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, 1});
  if (const auto color = ForumComponentHelper::colorWithKey("forum_postcommentcell_lineview"))
    lineView_->setBackgroundColor(*color);
  faceImageView()->setFrame({kAvatarX, kAvatarY, kAvatarSide, kAvatarSide});

  multiPicView_ = std::make_shared<ForumMultiPicView>();
  multiPicView_->setBackgroundColor(plat::Color::clearColor());
  multiPicView_->setDelegate(std::static_pointer_cast<MultiPicViewDelegate>(plat::shared(this)));
  multiPicView_->setPicWidth(pictureSide());
  multiPicView_->setPicMargin(kPictureMargin);

  const auto pattern = plat::colorWithPatternImage(ForumComponentHelper::imageNamed(kTagPatternImage));
  typeOfPosts()->setText(text(kTopTagKey));
  typeOfPosts_honour()->setText(text(kFineTagKey));
  for (const auto& tag : {typeOfPosts(), typeOfPosts_honour()}) {
    const double w = widthOf(*tag);
    // Both tags get the same place, ending 10 short of the right edge: for a text 30 wide on 320,
    // x is 275 and the width 35. changeByFlagStatus parts them when both show.
    tag->setFrame({width - w - 15, kTagY, w + 5, kTagHeight});
    tag->setBackgroundColor(pattern);
  }

  documentView_ = std::make_shared<QYVDocumentView>();
  documentView_->setBackgroundColor(plat::Color::clearColor());
  documentView_->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(plat::shared(this)));

  commentButton_ = std::make_shared<plat::Button>(plat::Rect{typeOfPosts()->frame().x() - 40, 10, 30, 30});
  commentButton_->setImageEdgeInsets({5, 5, 5, 5});
  commentButton_->setImage(ForumComponentHelper::imageNamed(kCommentImage));
  commentButton_->setBackgroundColor(plat::Color::clearColor());
  std::weak_ptr<PostDetailContentCell> weak = plat::shared(this);
  commentButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto self = weak.lock()) self->onclickCommentButton();
      },
      plat::kTouchUpInside);

  addSubview(lineView_);
  addSubview(multiPicView_);
  addSubview(documentView_);
  contentView()->addSubview(commentButton_);
}

// Returns the y below the last part, without kBottomGap, or 0 when the data holds no post;
// uiPostInfo_ is then null and a tap on the avatar does nothing.
double PostDetailContentCell::drawCellWithData(const plat::Value& data) {
  uiPostInfo_ = data.as<UIForumPostInfo>();
  if (!uiPostInfo_) return 0;
  double y = drawPersonInfoPart();
  y = drawContentPart(y);
  return drawmultiPicViewPart(y);
}

double PostDetailContentCell::drawPersonInfoPart() {
  const auto& post = uiPostInfo_->postInfo;
  UCUserInterface::setAvatarWithUid(faceImageView(), post.uid,
                                    ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  faceImageView()->layer().setCornerRadius(2);
  faceImageView()->setClipsToBounds(true);
  UCUserInterface::setTextWithUid(nameLabel(), post.uid);
  // Has to run before the name is fitted: it moves the comment button, whose x bounds the room.
  changeByFlagStatus(post.flag);
  landlord()->setText(text(kLandlordKey));
  landlord()->setHidden(false);

  const double tagWidth = widthOf(*landlord());
  const double nameWidth = plat::TextMetrics::width(nameLabel()->text(), plat::Font::systemFont(15));
  const double avatarRight = faceImageView()->frame().maxX();
  // The 20 covers 10 before the name, 3 before the author tag and the tag's extra 5, with 2 to
  // spare. With the avatar ending at 58 and the button at 235 the room is 157: a name of 100 and a
  // tag of 30 fit, while a name of 200 is cut to 127 and the tag pinned at 198.
  const double room = commentButton_->frame().x() - avatarRight - 20;
  if (tagWidth + nameWidth < room) {
    nameLabel()->setFrame({avatarRight + 10, kHeaderY, nameWidth, 16});
    landlord()->setFrame({nameLabel()->frame().maxX() + 3, kHeaderY, tagWidth + 5, kTagHeight});
  } else {
    landlord()->setFrame({commentButton_->frame().x() - tagWidth - 7, kHeaderY, tagWidth + 5, kTagHeight});
    nameLabel()->setFrame(
        {avatarRight + 10, kHeaderY, landlord()->frame().x() - 3 - avatarRight - 10, kTagHeight});
  }
  timeLabel()->setFrame({nameLabel()->frame().x(), nameLabel()->frame().maxY() + 8, 200, 11});
  timeLabel()->setText(ForumPostProgress::convertToTimeStringFromTimeInterval(post.createdAt));
  return kHeaderHeight;
}

void PostDetailContentCell::changeByFlagStatus(std::uint32_t flag) {
  const std::uint32_t tags = flag % 4;
  const double width = screenWidth();
  const double w = widthOf(*typeOfPosts());
  typeOfPosts()->setHidden(!(tags & ForumPostInfo::kFlagTop));
  typeOfPosts_honour()->setHidden(!(tags & ForumPostInfo::kFlagFine));
  if (tags == 3) {
    // The top tag steps left of the fine tag: with that one at 275 and a text 30 wide it goes to
    // 235 and the button to 195. The other branch puts it back, which a reused cell needs.
    typeOfPosts()->setFrame({typeOfPosts_honour()->frame().x() - w - 10, kTagY, w + 5, kTagHeight});
  } else {
    typeOfPosts()->setFrame({width - w - 15, kTagY, w + 5, kTagHeight});
  }
  commentButton_->setFrame({typeOfPosts()->frame().x() - 40, 10, 30, 30});
}

double PostDetailContentCell::drawContentPart(double top) {
  const auto& document = uiPostInfo_->document;
  const plat::Size size = document ? document->size() : plat::Size{};
  documentView_->setDocument(document);
  documentView_->setFrame({kAvatarX, top + kTextGap, size.width, size.height});
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
  return top + kTextGap + (size.height > 0 ? size.height : 0);
}

double PostDetailContentCell::drawmultiPicViewPart(double top) {
  // Cleared before the early return, or a reused cell would keep showing another post's pictures.
  while (!multiPicView_->subviews().empty())
    multiPicView_->subviews().back()->removeFromSuperview();
  if (!uiPostInfo_->imageUrlArray || uiPostInfo_->imageUrlArray->empty()) return top;
  ForumMultiPicView::ImageList list;
  for (auto& picture : imageUrlsToWeiboV2Images(*uiPostInfo_->imageUrlArray, uiPostInfo_->postInfo.addition))
    list.emplace_back(std::move(picture));
  const double height = gridHeight(list.size());
  multiPicView_->drawMuitiPivViewWithImageList(std::move(list), false, false, 0);
  multiPicView_->setFrame({15, top + kGridGap, screenWidth() - 30, height});
  return top + kGridGap + height;
}

void PostDetailContentCell::onFaceImageClick(plat::GestureRecognizer& /*recognizer*/) {
  if (jumpToUserHome_ && uiPostInfo_ && uiPostInfo_->postInfo.uid != 0)
    jumpToUserHome_(uiPostInfo_->postInfo.uid);
}

void PostDetailContentCell::onNameLableClick(plat::GestureRecognizer& recognizer) {
  onFaceImageClick(recognizer);
}

// Gives a mention or a link a button wired to this cell, and null for other elements. The actions
// hold the element strongly and the cell weakly.
plat::ViewPtr PostDetailContentCell::viewForElement(const QYVElementPtr& element) {
  std::weak_ptr<PostDetailContentCell> weak = plat::shared(this);
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element)) {
    auto button = QYVLinkButton::create();
    button->element = mention;
    button->highlightColor = ForumComponentHelper::colorWithKey(PostCommentSubView::kLinkHighlightKey)
                                 .value_or(plat::Color(0, 0, 0, 0.2));
    button->addTarget(
        [weak, mention](plat::Control&) {
          if (const auto self = weak.lock()) self->atFriendPushed(mention);
        },
        plat::kTouchUpInside);
    return button;
  }
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = PostCommentSubView::linkTipButton(link);
    button->addTarget(
        [weak, link](plat::Control&) {
          if (const auto self = weak.lock()) self->linkPushed(link);
        },
        plat::kTouchUpInside);
    return button;
  }
  return nullptr;
}

void PostDetailContentCell::multiPicView(ForumMultiPicView& view, long clickedIndex) {
  if (!jumpToLookPicBlock_) return;
  std::vector<MultiPicture> pictures;
  for (const auto& picture : view.imageList())
    if (const auto* remote = std::get_if<MultiPicture>(&picture)) pictures.push_back(*remote);
  jumpToLookPicBlock_(pictures, clickedIndex);
}

void PostDetailContentCell::onclickCommentButton() {
  if (const auto delegate = delegate_.lock()) delegate->commentForThePost(*this);
}

void PostDetailContentCell::atFriendPushed(const QYVElementPtr& element) {
  const auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element);
  if (jumpToUserHome_ && mention)
    jumpToUserHome_(static_cast<std::uint64_t>(plat::Value(mention->friendId).longLongValue()));
}

void PostDetailContentCell::linkPushed(const QYVElementPtr& element) {
  const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element);
  if (urlClickBlock_ && link) urlClickBlock_(link->linkText);
}
