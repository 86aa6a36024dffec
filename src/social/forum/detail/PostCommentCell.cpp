/*
 * Measures and draws one forum reply, posted or still being sent, and passes its taps on. The
 * static height functions lay out the text and add up the pieces that the draw functions later
 * place, and both use the same picture and comment helpers so that their totals agree. Drawing
 * runs from top to bottom: a part takes the y where the previous one ended, returns its own
 * bottom, and may read frames set by earlier parts. The host therefore sets post, section and
 * floor before drawing, and has the text measured by then. The nested comment table is fed from a
 * list copied at draw time.
 */
#include "social/forum/detail/PostCommentCell.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUImageHelper.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/PostCommentSubView.h"
#include "social/forum/detail/PostReplyCell.h"
#include "social/forum/editor/ForumCurrentUser.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// These offsets add up to kPersonBottom: the name ends at 10 + 15 = 25, the floor label starts 6
// lower at 31, is 12 high and ends at 43, and one more gap of 6 gives 49. Change one of them and
// the constant in the header has to follow, or measured and drawn heights drift apart.
constexpr double kAvatarX = 23;
constexpr double kAvatarY = 8;
constexpr double kAvatarSide = 25;
constexpr double kButtonY = 5;
constexpr double kNameY = 10;
constexpr double kNameHeight = 15;
// The height offered to the text builder. The height really used is read back from the document's
// size.
constexpr double kLayoutHeight = 8000;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return ForumComponentHelper::colorWithKey(key).value_or(fallback.withKey(key));
}

// The builder and the text attributes are made on the first call and kept on the document, while
// build() runs on every call. The width leaves out 73 points: the text starts at 53 (avatar 23 +
// 25, then 5) and 20 stay free on the right.
void layOut(const std::shared_ptr<QYVDocument>& document) {
  if (!document) return;
  if (!document->builder) {
    document->builder = std::make_shared<QYVAttributedStringBuilder>(
        document, plat::Size{PostCommentCell::screenWidth() - 73, kLayoutHeight});
    auto attribute = std::make_shared<QYVElementAttribute>();
    attribute->font = plat::Font::named("Helvetica", 14);
    attribute->textColor = skinColor("forum_qyvelementattribute_text_color", plat::Color::blackColor());
    attribute->lineBreakMode = QYVElementAttribute::kLineBreakByCharWrapping;
    attribute->maximunLineSpacing = 6;
    attribute->minimunLineSpacing = 6;
    document->attribute = attribute;
  }
  document->build();
}

double textHeight(const std::shared_ptr<QYVDocument>& document) {
  return document ? document->size().height : 0;
}

ForumMultiPicView::ImageList remoteList(const UIForumThreadInfo& thread) {
  ForumMultiPicView::ImageList list;
  if (!thread.imageURLs) return list;
  for (auto& picture :
       PostCommentCell::imageUrlsToWeiboV2Images(*thread.imageURLs, thread.threadInfo.addition))
    list.emplace_back(std::move(picture));
  return list;
}

// The limit counts the pictures already accepted, so a value that yields no image is skipped
// without using up one of the 30 places.
ForumMultiPicView::ImageList localList(const UIForumSendingThreadInfo& sending) {
  ForumMultiPicView::ImageList list;
  for (const auto& value : sending.imageArr) {
    if (list.size() == PostCommentCell::kMaxPictures) break;
    if (auto image = plat::ImageObject::imageFrom(value)) list.emplace_back(std::move(*image));
  }
  return list;
}

// Measuring and drawing both take the grid's height from here, so the width and margin cannot
// differ between them.
double gridHeight(const ForumMultiPicView::ImageList& list, bool local) {
  return ForumMultiPicView::calMultiPicViewHeightWithImageList(
      list, local, false, 0, PostCommentCell::kPicWidth, PostCommentCell::kPicMargin);
}

// Measures a fresh copy of the comment, as cellForRow also draws a fresh copy, so the row's height
// is worked out from the same content that is drawn.
double commentRowHeight(const UIForumCommentInfo& comment, const UIForumPostInfo* post,
                        const UIForumThreadInfo* thread) {
  const auto fresh = UIForumCommentInfo::initWithNewContent(comment);
  return PostReplyCell::cellHeightForReplyCell(*fresh, post, thread);
}

// Sums at most the first two comments. A null entry adds nothing, which matches the height of 0
// that heightForRow answers for it.
double commentRowsHeight(const UIForumThreadInfo& thread, const UIForumPostInfo* post) {
  const std::size_t shown = std::min(thread.commentArray.size(), PostCommentCell::kShownComments);
  double height = 0;
  for (std::size_t i = 0; i < shown; ++i)
    if (thread.commentArray[i]) height += commentRowHeight(*thread.commentArray[i], post, &thread);
  return height;
}

}  // namespace

PostCommentCell::PostCommentCell(Style style, std::string reuseIdentifier)
    : PostBaseCell(style, std::move(reuseIdentifier)) {}

// The child views may be held elsewhere and outlive the cell, so their links back to it are cut
// here. The null checks cover a cell whose initSubViews never ran, since the constructor makes no
// views.
PostCommentCell::~PostCommentCell() {
  if (documentView_) documentView_->setDelegate({});
  if (replyTableView_) {
    replyTableView_->setDelegate({});
    replyTableView_->setDataSource({});
  }
}

double PostCommentCell::screenWidth() {
  return plat::Screen::main().bounds().size.width;
}

// Subtracts in signed arithmetic, because the server's count may be lower than the number of
// comments listed. A count of 5 with three comments loaded gives 5 - 2 = 3; a count of 1 with two
// loaded gives -1, which callers treat as no row because they test for at least 1.
long PostCommentCell::moreComments(const UIForumThreadInfo& thread) {
  const auto shown = static_cast<long long>(std::min(thread.commentArray.size(), kShownComments));
  return static_cast<long>(static_cast<long long>(thread.commentNum) - shown);
}

// The gap belongs to the grid: without pictures the result is 0, just as drawVerticalMultiPicture
// then leaves y where it was.
double PostCommentCell::calcuteVerticalPicturesViewHeight(const UIForumThreadInfo& thread) {
  const auto list = remoteList(thread);
  return list.empty() ? 0 : gridHeight(list, false) + kGap;
}

double PostCommentCell::calcuteVerticalPicturesViewHeightSending(const UIForumSendingThreadInfo& sending) {
  const auto list = localList(sending);
  return list.empty() ? 0 : gridHeight(list, true) + kGap;
}

// Mirrors the draw steps and must change with them. For a text 40 high, two comment rows of 30, a
// count of 5 and no pictures: 49 + (40 + 6) + (60 + 21) + (6 + 20) + 15 = 217. Drawing ends at
// 202, as the bottom margin is counted only here. With isFromDetailPage false the comments add
// nothing.
double PostCommentCell::cellHeightForPostCell(const UIForumThreadInfo& thread,
                                              const UIForumPostInfo* postInfo, bool isFromDetailPage) {
  layOut(thread.document);
  double h = kPersonBottom;
  if (const double t = textHeight(thread.document); t > 0) h += t + kGap;
  h += calcuteVerticalPicturesViewHeight(thread);
  if (isFromDetailPage && !thread.commentArray.empty()) {
    h += commentRowsHeight(thread, postInfo) + kHeaderHeight;
    // One rule with the drawing: the more row exists only when the count exceeds the rows.
    if (moreComments(thread) >= 1) h += kGap + kMoreRowHeight;
  }
  return h + kBottomMargin;
}

// Same sum as for a posted thread, but with local pictures and without comments. The two unnamed
// parameters have no effect on the result.
double PostCommentCell::cellHeightForPostSendingCell(const UIForumSendingThreadInfo& sending,
                                                     const UIForumPostInfo* /*postInfo*/,
                                                     bool /*isFromDetailPage*/) {
  layOut(sending.document);
  double h = kPersonBottom;
  if (const double t = textHeight(sending.document); t > 0) h += t + kGap;
  return h + calcuteVerticalPicturesViewHeightSending(sending) + kBottomMargin;
}

// Turns picture ids into entries with a full-size and a thumbnail address. The addition is read as
// a JSON dictionary from id to file extension. Entry i belongs to ids[i]: an id without an address
// still gets an entry, with empty strings, so a clicked index keeps pointing at the right picture.
std::vector<MultiPicture> PostCommentCell::imageUrlsToWeiboV2Images(
    const std::vector<std::string>& ids, const std::optional<std::string>& addtion) {
  plat::Value types;
  if (addtion && !addtion->empty()) types = zxu_jsonValue(*addtion);
  // JSON of another shape, such as an array, is dropped, so the lookups by id below work on a
  // dictionary or an empty value.
  if (!types.isDictionary()) types = plat::Value();
  std::vector<MultiPicture> pictures;
  for (const auto& id : ids) {
    if (pictures.size() == kMaxPictures) break;
    MultiPicture picture;
    picture.image_big = CSDentry::getDownURLWithSession("", id, "", kFullSize).value_or("");
    picture.image_small = CSDentry::getDownURLWithSession("", id, "", kThumbnailSize).value_or("");
    if (const auto* ext = types[id].asString(); ext && !ext->empty()) picture.image_ext = *ext;
    picture.image_width = kPicWidth;
    picture.image_height = kPicWidth;
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

// Needs a cell already owned by a shared_ptr, because plat::shared(this) is used for the delegates
// and tap blocks. That is why it runs after construction, from create(), and not in the
// constructor. The base goes first, as it makes the avatar that is positioned below.
void PostCommentCell::initSubViews() {
  PostBaseCell::initSubViews();
  const double width = screenWidth();
  const auto self = plat::shared(this);
  // The cell owns the buttons and labels, and they own their tap blocks. A strong pointer in a
  // block would close that circle and the cell would never be freed.
  std::weak_ptr<PostCommentCell> weak = self;

  bgImageView_ = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_postcommentcell_bgimage",
                                                                  "forum_postcommentcell_background");
  bgImageView_->setFrame(bounds());
  bgImageView_->setAutoresizingMask(plat::kFlexibleSize);
  insertSubviewBelow(bgImageView_, contentView());

  faceImageView()->setFrame({kAvatarX, kAvatarY, kAvatarSide, kAvatarSide});
  lineView_ = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_detail_line_image",
                                                               "forum_postcommentcell_lineview");
  lineView_->setFrame({0, 0, width, 1});
  addSubview(lineView_);

  const auto textColor = skinColor("forum_postcommentcell_textcolor", plat::Color::grayColor());
  floorLabel_ = std::make_shared<plat::Label>();
  commentTimeLabel_ = std::make_shared<plat::Label>();
  for (const auto& label : {floorLabel_, commentTimeLabel_}) {
    label->setBackgroundColor(plat::Color::clearColor());
    label->setFont(plat::Font::systemFont(10));
    label->setTextColor(textColor);
    label->setTextAlignment(plat::TextAlignment::Left);
    addSubview(label);
  }
  // The recognizer is attached once for the cell's whole life. The person parts switch the label's
  // interaction on while sending and off for a posted thread, where the label shows the floor.
  auto resendTap = std::make_shared<plat::TapGestureRecognizer>();
  resendTap->addTarget([weak](plat::GestureRecognizer&) {
    if (const auto cell = weak.lock()) cell->resendLabelTouch();
  });
  floorLabel_->addGestureRecognizer(resendTap);

  deleteButton_ = std::make_shared<plat::Button>(plat::Rect{0, kButtonY, 25, 25});
  deleteButton_->setImage(ForumComponentHelper::imageNamed("post_cell_delete_normal.png"));
  deleteButton_->setImage(ForumComponentHelper::imageNamed("post_cell_delete_selected.png"),
                          plat::kStateHighlighted);
  deleteButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto cell = weak.lock()) cell->onClickDeleteButton();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(deleteButton_);

  replyButton_ = std::make_shared<plat::Button>(plat::Rect{width - 20 - 40, kButtonY, 40, 25});
  replyButton_->setImage(
      zxu_reSizeImage(ForumComponentHelper::imageNamed("microblog_comment.png"), {20, 20}));
  replyButton_->setImage(
      zxu_reSizeImage(ForumComponentHelper::imageNamed("microblog_comment_select.png"), {20, 20}),
      plat::kStateHighlighted);
  replyButton_->setTitleColor(textColor);
  replyButton_->titleLabel()->setFont(plat::Font::systemFont(14));
  replyButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto cell = weak.lock()) cell->onClickReplyButton();
      },
      plat::kTouchUpInside);
  contentView()->addSubview(replyButton_);

  commentPictureView_ = std::make_shared<ForumMultiPicView>();
  commentPictureView_->setBackgroundColor(plat::Color::clearColor());
  commentPictureView_->setClipsToBounds(true);
  commentPictureView_->setDelegate(std::static_pointer_cast<MultiPicViewDelegate>(self));
  commentPictureView_->setPicWidth(kPicWidth);
  commentPictureView_->setPicMargin(kPicMargin);
  addSubview(commentPictureView_);

  // The table never scrolls by itself: drawReplyContentComponent gives it the full height of its
  // header and rows, and the outer table does the scrolling.
  replyTableView_ = std::make_shared<plat::TableView>(plat::Rect{}, plat::TableView::Style::Plain);
  replyTableView_->setBackgroundColor(plat::Color::clearColor());
  replyTableView_->setDelegate(std::static_pointer_cast<plat::TableViewDelegate>(self));
  replyTableView_->setDataSource(std::static_pointer_cast<plat::TableViewDataSource>(self));
  replyTableView_->setSeparatorStyle(plat::TableView::SeparatorStyle::None);
  replyTableView_->setScrollEnabled(false);
  addSubview(replyTableView_);

  moreReplylabel_ = std::make_shared<plat::Label>();
  moreReplylabel_->setFont(plat::Font::systemFont(14));
  moreReplylabel_->setTextColor(skinColor("forum_postcommentcell_morereplay", plat::Color::grayColor()));
  moreReplylabel_->setBackgroundColor(plat::Color::clearColor());
  moreReplylabel_->setTextAlignment(plat::TextAlignment::Right);
  moreReplylabel_->setUserInteractionEnabled(true);
  auto moreTap = std::make_shared<plat::TapGestureRecognizer>();
  moreTap->addTarget([weak](plat::GestureRecognizer&) {
    if (const auto cell = weak.lock()) cell->moreReply();
  });
  moreReplylabel_->addGestureRecognizer(moreTap);
  moreReplylabel_->setHidden(true);
  addSubview(moreReplylabel_);

  documentView_ = std::make_shared<QYVDocumentView>();
  documentView_->setBackgroundColor(plat::Color::clearColor());
  documentView_->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(self));
  addSubview(documentView_);
}

// Empties the frames of the optional parts before a draw. A part that the new data lacks returns
// early without setting a frame, so without this step a reused cell would keep the old one. The
// more-comments label is hidden as well, since only drawReplyContentComponent shows it again.
void PostCommentCell::resetSubViewFrame() {
  commentPictureView_->setFrame({});
  replyTableView_->setFrame({});
  documentView_->setFrame({});
  moreReplylabel_->setFrame({});
  moreReplylabel_->setHidden(true);
}

// Data of another type leaves threadInfo_ null; the cell is then reset and 0 is returned. The
// order of the parts is fixed: the text takes its x from the floor label, and the pictures take
// theirs from the text view.
double PostCommentCell::drawCellWithData(const plat::Value& data) {
  threadInfo_ = data.as<UIForumThreadInfo>();
  sendingInfo_.reset();
  replyArray_.reset();
  resetSubViewFrame();
  if (!threadInfo_) return 0;
  // Copies the list of pointers, so the nested table keeps its row count until the next draw even
  // if the thread's own list grows. The comment objects themselves stay shared.
  replyArray_ = threadInfo_->commentArray;
  double y = drawPersonInfoPart();
  y = drawContentPart(y);
  y = drawVerticalMultiPicture(y);
  return drawReplyContentComponent(y);
}

// Clearing threadInfo_ and replyArray_ matters beyond the drawing: the avatar tap checks the
// first, and the nested table answers no rows without the second.
double PostCommentCell::drawSendingCellWithData(const plat::Value& data) {
  sendingInfo_ = data.as<UIForumSendingThreadInfo>();
  threadInfo_.reset();
  replyArray_.reset();
  resetSubViewFrame();
  if (!sendingInfo_) return 0;
  double y = drawSendingPersonInfoPart();
  y = drawContentPart(y);
  return drawVerticalMultiPictureSending(y);
}

// Starts with the delete button hidden; the person part that called decides afterwards whether it
// shows. postInfo_ must be set by now, because the landlord tag compares its author with this uid,
// and without a post there is no tag.
void PostCommentCell::drawAuthor(std::uint64_t authorUid) {
  deleteButton_->setHidden(true);
  UCUserInterface::setAvatarWithUid(faceImageView(), authorUid,
                                    ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  faceImageView()->layer().setCornerRadius(2);
  faceImageView()->setClipsToBounds(true);
  UCUserInterface::setTextWithUid(nameLabel(), authorUid);
  const double width = screenWidth();
  const bool isLandlord = postInfo_ && authorUid == postInfo_->postInfo.uid;
  const double nameWidth = plat::TextMetrics::width(nameLabel()->text(), plat::Font::systemFont(15));
  const double avatarRight = faceImageView()->frame().maxX();
  // The name and its tag have to end before the delete button, whose left edge is 90 from the
  // right: 20 + 40 + 5 + 25. On a screen 320 wide with the avatar ending at 48, the name gets at
  // most 230 - 3 - 48 - 5 = 174, or 138 when 39 points are kept for the landlord tag.
  const double room = (width - 90) - (isLandlord ? 39 : 3) - avatarRight - 5;
  nameLabel()->setFrame({avatarRight + 5, kNameY, std::min(nameWidth, room), kNameHeight});

  // The reply button goes first, since the delete button is placed 5 to the left of its new frame.
  replyButton_->setFrame({width - 20 - replyButton_->frame().width(), kButtonY, replyButton_->frame().width(),
                          replyButton_->frame().height()});
  const auto deleteFrame = deleteButton_->frame();
  deleteButton_->setFrame({replyButton_->frame().x() - 5 - deleteFrame.width(), kButtonY, deleteFrame.width(),
                           deleteFrame.height()});

  landlord()->setText(text(kLandlordKey));
  const double tagX = nameLabel()->frame().maxX() + 3;
  if (isLandlord) {
    landlord()->setFrame(
        {tagX, kNameY, plat::TextMetrics::width(landlord()->text(), landlord()->font()) + 5, kNameHeight});
    landlord()->setHidden(false);
  } else {
    landlord()->setFrame({tagX, kNameY, 0, kNameHeight});
    landlord()->setHidden(true);
  }
}

// Reads the name's frame and the floor label's text, so drawAuthor and the setText on the floor
// label have to come before this call.
void PostCommentCell::placeFloorAndTime(const std::string& time) {
  const auto font = plat::Font::systemFont(10);
  const auto name = nameLabel()->frame();
  floorLabel_->setFrame(
      {name.x(), name.maxY() + kGap, plat::TextMetrics::width(floorLabel_->text(), font), 12});
  commentTimeLabel_->setText(time);
  const auto size = plat::TextMetrics::boundingSize(time, font, 0, 0, plat::LineBreakMode::WordWrap);
  commentTimeLabel_->setFrame(
      {floorLabel_->frame().maxX() + 5, floorLabel_->frame().y(), size.width, size.height});
}

double PostCommentCell::drawPersonInfoPart() {
  const auto& thread = threadInfo_->threadInfo;
  drawAuthor(thread.uid);
  replyButton_->setTitle(threadInfo_->commentNum != 0 ? std::to_string(threadInfo_->commentNum)
                                                      : std::string());
  // Undoes what a sending draw may have left on a reused cell; setEnabled(true) below does the
  // same for the reply button.
  floorLabel_->setUserInteractionEnabled(false);
  floorLabel_->setText(plat::formatText(text(kFloorKey), {std::to_string(intFloor_)}));
  placeFloorAndTime(ForumPostProgress::convertToTimeStringFromTimeInterval(thread.createdAt));
  const std::uint64_t me = forumCurrentUid();
  // A current uid of 0 never counts as the owner; without that test it would match a thread or
  // post whose uid is also 0. The author of the post may delete replies written by others under
  // it.
  const bool mine = me != 0 && (me == thread.uid || (postInfo_ && me == postInfo_->postInfo.uid));
  // Role 1 or 2 in the section shows the button whoever wrote the reply, so sectionInfo_ has to be
  // set before the draw.
  deleteButton_->setHidden(!(mine || sectionInfo_.role == 1 || sectionInfo_.role == 2));
  replyButton_->setEnabled(true);
  return floorLabel_->frame().maxY() + kGap;
}

// While sending, the floor label carries the state text and takes taps, and there is no time to
// show. Only a failed send can be deleted, and the reply button stays disabled because there is
// nothing posted to answer yet.
double PostCommentCell::drawSendingPersonInfoPart() {
  drawAuthor(sendingInfo_->uid);
  replyButton_->setTitle("");
  replyButton_->setEnabled(false);
  floorLabel_->setText(text(sendingInfo_->isFailed ? kResendKey : kSendingKey));
  floorLabel_->setUserInteractionEnabled(true);
  placeFloorAndTime("");
  deleteButton_->setHidden(!sendingInfo_->isFailed);
  return floorLabel_->frame().maxY() + kGap;
}

// Serves both modes, since at most one of the two infos is set. It does no layout itself but
// trusts the size left by the height functions. An empty text returns y unchanged, without a gap,
// as in the measuring.
double PostCommentCell::drawContentPart(double y) {
  const auto& document = threadInfo_    ? threadInfo_->document
                         : sendingInfo_ ? sendingInfo_->document
                                        : nullptr;
  const plat::Size size = document ? document->size() : plat::Size{};
  documentView_->setDocument(document);
  documentView_->setFrame({floorLabel_->frame().x(), y, size.width, size.height});
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
  return size.height > 0 ? y + size.height + kGap : y;
}

double PostCommentCell::drawVerticalMultiPicture(double y) {
  auto list = remoteList(*threadInfo_);
  if (list.empty()) {
    // Drawing an empty list replaces the pictures that a reused cell showed before.
    commentPictureView_->drawMuitiPivViewWithImageList({}, false, false, kPicWidth);
    return y;
  }
  // The height has to be taken before the list is moved into the view on the next line.
  const double height = gridHeight(list, false);
  commentPictureView_->drawMuitiPivViewWithImageList(std::move(list), false, false, kPicWidth);
  // The grid's width of 220 fits three pictures of 70 with two margins of 5 between them.
  commentPictureView_->setFrame({documentView_->frame().x(), y + kGap, kGridWidth, height});
  return y + kGap + height;
}

double PostCommentCell::drawVerticalMultiPictureSending(double y) {
  auto list = localList(*sendingInfo_);
  if (list.empty()) {
    commentPictureView_->drawMuitiPivViewWithImageList({}, true, false, kPicWidth);
    return y;
  }
  const double height = gridHeight(list, true);
  commentPictureView_->drawMuitiPivViewWithImageList(std::move(list), true, false, kPicWidth);
  commentPictureView_->setFrame({documentView_->frame().x(), y + kGap, kGridWidth, height});
  return y + kGap + height;
}

std::size_t PostCommentCell::shownComments() const {
  return replyArray_ ? std::min(replyArray_->size(), kShownComments) : 0;
}

// Places the table and, below it, the more-comments row, by the same sums as
// cellHeightForPostCell. With a count of 5 and two comments listed the label reports 3. A cell
// without a width of its own yet uses the screen's.
double PostCommentCell::drawReplyContentComponent(double y) {
  const double width = bounds().width() > 0 ? bounds().width() : screenWidth();
  if (!replyArray_ || replyArray_->empty() || !threadInfo_) return y;
  const double height = kHeaderHeight + commentRowsHeight(*threadInfo_, postInfo_.get());
  replyTableView_->setFrame({0, y, width, height});
  y += height;
  if (const long more = moreComments(*threadInfo_); more >= 1) {
    y += kGap;
    moreReplylabel_->setText(plat::formatText(text(kMoreCommentKey), {std::to_string(more)}));
    moreReplylabel_->setFrame({10, y, width - 20, kMoreRowHeight});
    moreReplylabel_->setHidden(false);
    y += kMoreRowHeight;
  }
  return y;
}

// --- nested comment table ---

long PostCommentCell::numberOfRows(plat::TableView& /*table*/, long /*section*/) {
  return static_cast<long>(shownComments());
}

std::optional<double> PostCommentCell::heightForRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  // Casting to an unsigned type makes a negative row very large, so this one test rejects both
  // ends of the range.
  if (static_cast<std::size_t>(indexPath.row) >= shownComments()) return 0.0;
  const auto& comment = (*replyArray_)[static_cast<std::size_t>(indexPath.row)];
  return comment ? commentRowHeight(*comment, postInfo_.get(), threadInfo_.get()) : 0.0;
}

std::optional<double> PostCommentCell::heightForHeader(plat::TableView& /*table*/, long /*section*/) {
  return kHeaderHeight;
}

// Draws a one-point line near the middle of the 21-point header, starting where the text starts
// and ending 10 before the table's right edge. With the text at 53 and a table 320 wide the line
// is 257 long. It reads the text view's frame, so that has to be placed first.
plat::ViewPtr PostCommentCell::viewForHeader(plat::TableView& table, long /*section*/) {
  auto header = std::make_shared<plat::View>(plat::Rect{0, 0, screenWidth(), kHeaderHeight});
  header->setBackgroundColor(plat::Color::clearColor());
  auto line = ForumComponentHelper::getBgViewImageWithImageKey("social_forum_detail_line_image",
                                                               "forum_postcommentcell_lineview");
  const double x = documentView_->frame().x();
  line->setFrame({x, 10, table.frame().width() - x - 10, 1});
  header->addSubview(line);
  return header;
}

// The blocks are set only when a reply cell is made. They stay valid on reuse because they reach
// this cell weakly and read its delegate, post and url block at the time of the tap. Post, thread
// and comment differ from draw to draw and are therefore set on each call.
plat::TableViewCellPtr PostCommentCell::cellForRow(plat::TableView& table, plat::IndexPath indexPath) {
  auto cell = std::dynamic_pointer_cast<PostReplyCell>(table.dequeueReusableCell(kReplyIdentifier));
  if (!cell) {
    cell = std::make_shared<PostReplyCell>(Style::Default, kReplyIdentifier);
    cell->setSelectionStyle(SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->contentView()->setBackgroundColor(plat::Color::clearColor());
    std::weak_ptr<PostCommentCell> weak = plat::shared(this);
    cell->setJumpToUserHome([weak](const std::shared_ptr<QYVAtFriendElement>& element) {
      if (const auto self = weak.lock()) self->atFriendPushed(element);
    });
    cell->setDeleteReply(
        [weak](const std::string& commentId, const std::string& objectId, const ForumSectionInfo&) {
          const auto self = weak.lock();
          if (!self) return;
          if (const auto delegate = self->delegate_.lock())
            delegate->deleteReply(commentId, objectId, self->postInfo_);
        });
    cell->setJumpToUrl([weak](const std::string& link) {
      if (const auto self = weak.lock(); self && self->jumpToUrl_) self->jumpToUrl_(link);
    });
  }
  cell->setPostInfo(postInfo_);
  cell->setThreadInfo(threadInfo_);
  const auto row = static_cast<std::size_t>(indexPath.row);
  const auto comment = row < shownComments() ? (*replyArray_)[row] : nullptr;
  cell->setCommentInfo(comment);
  cell->drawCellWithData(comment ? UIForumCommentInfo::initWithNewContent(*comment) : nullptr);
  // Set again after drawing, which was given a fresh copy, so that the reply cell ends up holding
  // the row's own comment object.
  cell->setCommentInfo(comment);
  return cell;
}

// Tapping a comment means answering it: the delegate gets the comment object from the copied list,
// so the row and the comment match what was drawn.
void PostCommentCell::didSelectRow(plat::TableView& /*table*/, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (row >= shownComments()) return;
  if (const auto delegate = delegate_.lock()) delegate->commitReply(*this, (*replyArray_)[row]);
}

// --- runs and pictures ---

plat::ViewPtr PostCommentCell::viewForElement(const QYVElementPtr& element) {
  std::weak_ptr<PostCommentCell> weak = plat::shared(this);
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

// Passes on only the remote pictures. For a posted thread that is the whole grid, so the clicked
// index fits the list. While sending, the grid holds local images and the block receives an empty
// list with the index.
void PostCommentCell::multiPicView(ForumMultiPicView& view, long clickedIndex) {
  if (!jumpToLookPicBlock_) return;
  std::vector<MultiPicture> pictures;
  for (const auto& picture : view.imageList())
    if (const auto* remote = std::get_if<MultiPicture>(&picture)) pictures.push_back(*remote);
  jumpToLookPicBlock_(pictures, clickedIndex);
}

// --- taps ---

void PostCommentCell::onClickDeleteButton() {
  if (const auto delegate = delegate_.lock()) delegate->deleteComment(*this);
}

void PostCommentCell::onClickReplyButton() {
  if (const auto delegate = delegate_.lock()) delegate->replyComment(*this);
}

void PostCommentCell::moreReply() {
  if (const auto delegate = delegate_.lock()) delegate->moreReply(*this);
}

// The label takes taps during the whole sending state, so the failed flag is checked here: a tap
// while the send is still running does nothing.
void PostCommentCell::resendLabelTouch() {
  if (sendingInfo_ && sendingInfo_->isFailed && resendBlock_) resendBlock_();
}

void PostCommentCell::onFaceImageClick(plat::GestureRecognizer& /*recognizer*/) {
  jumpToUserHomeHandler();
}

void PostCommentCell::onNameLableClick(plat::GestureRecognizer& /*recognizer*/) {
  jumpToUserHomeHandler();
}

// Does nothing while a thread is being sent, because threadInfo_ is null then, and ignores an
// author uid of 0.
void PostCommentCell::jumpToUserHomeHandler() {
  if (!jumpToUserHome_ || !threadInfo_ || threadInfo_->threadInfo.uid == 0) return;
  jumpToUserHome_(threadInfo_->threadInfo.uid);
}

// Reached from mentions in this cell's own text and, through the block set in cellForRow, from
// those in the nested comments.
void PostCommentCell::atFriendPushed(const std::shared_ptr<QYVAtFriendElement>& element) {
  if (const auto delegate = delegate_.lock(); delegate && element)
    delegate->atFriendButtonDidClick(*this, element);
}

void PostCommentCell::onLinkPushed(const std::shared_ptr<QYVLinkElement>& element) {
  if (jumpToUrl_ && element) jumpToUrl_(element->linkText);
}
