/*
 * Builds the body of a post from four stacked parts: text, attachments, a share card and a vote
 * card. getWeiboContentViewHeightWithUIMicroblogInfo measures the stack and
 * drawWeiboContentViewWithUIMicroblogInfo draws it, handing each step the y reached so far and
 * getting a height back. Both add up the same parts and gaps in the same order, so a new part
 * belongs in both. The post, page type and width of the last draw are kept for picture taps and
 * for a redraw after a change of width.
 */
#include "social/microblog/postview/MicroblogWeiboContentView.h"

#include <algorithm>

#include "contentservice/CSDentry.h"
#include "foundation/categories/ZXUJSONSerialization.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

namespace {

double screenWidth() {
  return plat::Screen::main().bounds().width();
}

std::string downloadAddress(const std::string& dentryId, long long size) {
  return CSDentry::getDownURLWithSession("", dentryId, "", size).value_or("");
}

// Empty pieces are kept, so "a,,b" gives three ids and "a," gives two; empty text gives none. For
// the last piece find returns npos, and substr cuts the oversized count to what is left.
std::vector<std::string> splitIds(const std::string& text) {
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    ids.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace

std::shared_ptr<MicroblogWeiboContentView> MicroblogWeiboContentView::initWithDelegate(
    const std::shared_ptr<MicroblogWeiboContentViewDelegate>& listener) {
  return std::make_shared<MicroblogWeiboContentView>(listener);
}

// One listener may implement several delegate interfaces. Each dynamic cast gives null when it
// lacks that interface, and the part concerned then has nobody to report to.
MicroblogWeiboContentView::MicroblogWeiboContentView(
    const std::shared_ptr<MicroblogWeiboContentViewDelegate>& listener)
    : contentViewDelegate_(listener),
      weiboTextView_(std::make_shared<MicroblogWeiboTextView>(
          std::dynamic_pointer_cast<MicroblogWeiboTextViewDelegate>(listener))),
      attachView_(std::make_shared<MicroblogMultiAttachView>()),
      shareView_(std::make_shared<MicroblogShareContentButton>()),
      voteView_(std::make_shared<MicroblogVoteView>()) {
  setBackgroundColor(plat::Color::clearColor());
  weiboTextView_->setBackgroundColor(plat::Color::clearColor());
  attachView_->setBackgroundColor(plat::Color::clearColor());
  attachView_->picWidth = MicroblogMultiAttachView::defaultPicWidth();
  attachView_->picMargin = MicroblogMultiAttachView::kDefaultMargin;
  if (auto color = MicroBlogComponentHelper::colorWithKey("color_9")) shareView_->setBackgroundColor(*color);
  shareView_->shareDelegate = std::dynamic_pointer_cast<MicroblogShareContentButtonDelegate>(listener);
  voteView_->delegate = std::dynamic_pointer_cast<MicroblogVoteViewDelegate>(listener);
  addSubview(weiboTextView_);
  addSubview(attachView_);
  addSubview(shareView_);
  addSubview(voteView_);
}

// A third of the screen width after taking off 30: a width of 375 gives 345 / 3 = 115.
plat::Size MicroblogWeiboContentView::imageSize() {
  const double side = (screenWidth() - 30) / 3;
  return {side, side};
}

bool MicroblogWeiboContentView::hasVote(const UIMicroblogInfo& post) {
  return post.voteInfoAndResult && post.voteInfoAndResult->voteInfo.has_value();
}

// The addition text is read as JSON: a picture's id as key gives its file extension, and imageSize
// holds a width and height per id. Audio and video pass through unchanged.
MicroblogAttachList MicroblogWeiboContentView::getAttachArray(const std::vector<PostAttachment>& entries,
                                                              const std::string& addition) {
  const plat::Value extras = addition.empty() ? plat::Value::dictionary() : zxu_jsonValue(addition);
  const plat::Value& sizes = extras["imageSize"];
  const auto fallback = imageSize();
  MicroblogAttachList list;
  for (const auto& entry : entries) {
    if (const auto* audio = std::get_if<std::shared_ptr<MicroblogAudio>>(&entry)) {
      list.emplace_back(*audio);
    } else if (const auto* video = std::get_if<std::shared_ptr<MicroblogVideo>>(&entry)) {
      list.emplace_back(*video);
    } else if (const auto* id = std::get_if<std::string>(&entry)) {
      MicroBlogImage image;
      image.image_big = downloadAddress(*id, kBigPictureSize);
      image.image_small = downloadAddress(*id, kSmallPictureSize);
      if (const auto* ext = extras[*id].asString(); ext && !ext->empty()) image.image_ext = *ext;
      image.image_width = fallback.width;
      image.image_height = fallback.height;
      if (sizes.isDictionary()) {
        const auto& recorded = sizes[*id];
        const float width = static_cast<float>(recorded["width"].doubleValue());
        const float height = static_cast<float>(recorded["height"].doubleValue());
        // Each side is replaced on its own, so a value of 0 or below keeps the square default for
        // that side only.
        if (width > 0) image.image_width = width;
        if (height > 0) image.image_height = height;
      }
      list.emplace_back(std::move(image));
    }
  }
  return list;
}

// A post with a nonzero type uses its local attachments as they are; otherwise the order is audio,
// video, then pictures in the order of imageList.
MicroblogAttachList MicroblogWeiboContentView::attatches(UIMicroblogInfo& post) {
  if (post.type != 0) {
    MicroblogAttachList list;
    for (const auto& entry : post.localAttachArray)
      std::visit([&list](const auto& value) { list.emplace_back(value); }, entry);
    return list;
  }
  std::vector<PostAttachment> entries;
  if (auto audio = post.audio()) entries.emplace_back(audio);
  if (auto video = post.microblogVideo()) entries.emplace_back(video);
  for (auto& id : splitIds(post.microblog.imageList))
    entries.emplace_back(std::move(id));
  return getAttachArray(entries, post.microblog.addition);
}

std::vector<MicroBlogImage> MicroblogWeiboContentView::imageArrayWithAttatches(
    const MicroblogAttachList& list) {
  std::vector<MicroBlogImage> images;
  for (const auto& entry : list)
    if (const auto* image = std::get_if<MicroBlogImage>(&entry)) images.push_back(*image);
  return images;
}

// A post with little or no text still takes kMinHeight, and drawDocument uses this same height for
// the frame.
double MicroblogWeiboContentView::getWeiboDocumentViewHeightWithUIMicroblogInfo(const UIMicroblogInfo& post) {
  const double height =
      weiboTextView_->getDocumentViewHeightWithDocument(post.document, screenWidth()).height;
  return std::max(MicroblogWeiboTextView::kMinHeight, height);
}

// Also refills attachArray_, which drawMultiView reads straight after this call. The result
// includes one kGap above the grid; with no attachments it is 0, without a gap.
double MicroblogWeiboContentView::calculateMultiAttachViewHeightWithUIMicroblog(UIMicroblogInfo& post,
                                                                                std::uint64_t pageType) {
  attachArray_ = attatches(post);
  if (attachArray_.empty()) return 0;
  const double width = screenWidth();
  const bool singleBig = pageType == kDetailHeadPage;
  const double grid = MicroblogMultiAttachView::calMultiAttachViewHeightWithAttachList(
      attachArray_, singleBig, singleBig ? width - 20 : 0, (width - 30) / 3,
      MicroblogMultiAttachView::kDefaultMargin);
  return grid + kGap;
}

double MicroblogWeiboContentView::getWeiboContentViewHeightWithUIMicroblogInfo(
    const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) {
  if (!post) return 0;
  double height = getWeiboDocumentViewHeightWithUIMicroblogInfo(*post) + kGap +
                  calculateMultiAttachViewHeightWithUIMicroblog(*post, pageType);
  if (post->microblogType == 1) height += shareView_->getShareContentButtonHeight(*post) + kGap;
  if (hasVote(*post)) height += MicroblogVoteView::calVoteViewHeightWithInfo(*post) + kGap;
  return height;
}

double MicroblogWeiboContentView::drawDocument(double top, const UIMicroblogInfo& post) {
  const double height = getWeiboDocumentViewHeightWithUIMicroblogInfo(post);
  weiboTextView_->setFrame({0, top, frame().width(), height});
  weiboTextView_->drawDocumentViewWithDocument(post.document, screenWidth());
  return height;
}

double MicroblogWeiboContentView::drawMultiView(double y, UIMicroblogInfo& post, std::uint64_t pageType) {
  // The attach view is reused from draw to draw, so the old content goes first. subviews() is read
  // anew in each round because a removal changes it.
  while (!attachView_->subviews().empty())
    attachView_->subviews().back()->removeFromSuperview();
  // Set here and not in the constructor because plat::shared(this) needs the view to be owned by a
  // shared pointer already.
  attachView_->delegate = std::static_pointer_cast<MicroblogWeiboContentView>(plat::shared(this));
  const double added = calculateMultiAttachViewHeightWithUIMicroblog(post, pageType);
  if (attachArray_.empty()) {
    attachView_->setFrame({});
    return 0;
  }
  const double width = frame().width();
  const bool singleBig = pageType == kDetailHeadPage;
  attachView_->drawMuitiAttachViewWithAttachList(attachArray_, post.type != 0, singleBig,
                                                 singleBig ? width - 20 : 0);
  // The added height holds the gap as well, so kGap is taken off for the frame while the caller
  // moves y by the full amount.
  attachView_->setFrame({kInset, y + kGap, width - 20, added - kGap});
  return added;
}

// Returns the card's height without the gap, unlike drawMultiView, so the caller adds kGap. The
// hidden flag is set both ways because the same card serves later posts; drawVoteView works alike.
double MicroblogWeiboContentView::drawShareContentView(double y,
                                                       const std::shared_ptr<UIMicroblogInfo>& post) {
  if (post->microblogType != 1) {
    shareView_->setFrame({});
    shareView_->setHidden(true);
    return 0;
  }
  const double height = shareView_->getShareContentButtonHeight(*post);
  shareView_->setFrame({kInset, y + kGap, frame().width() - 20, height});
  shareView_->drawShareContentButton(post);
  shareView_->setHidden(false);
  return height;
}

double MicroblogWeiboContentView::drawVoteView(double y, const std::shared_ptr<UIMicroblogInfo>& post) {
  if (!hasVote(*post)) {
    voteView_->setFrame({});
    voteView_->setHidden(true);
    return 0;
  }
  const double height = MicroblogVoteView::calVoteViewHeightWithInfo(*post);
  voteView_->setFrame({kInset, y + kGap, frame().width() - 20, height});
  voteView_->drawVoteViewWithInfo(post);
  voteView_->setHidden(false);
  return height;
}

// Set the frame first, since the cards take their widths from it. With a gap g, a text 40 high, no
// attachments and a share card 60 high, y is g + 40 after the text, the card sits at 40 + 2g, and
// 100 + 2g is returned.
double MicroblogWeiboContentView::drawWeiboContentViewWithUIMicroblogInfo(
    const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) {
  // Stored before the null check, so a null post also stops layoutSubviews from redrawing the
  // earlier one.
  uiMicroblog_ = post;
  drawnPageType_ = pageType;
  drawnWidth_ = frame().width();
  if (!post) return 0;
  double y = kGap + drawDocument(kGap, *post);
  y += drawMultiView(y, *post, pageType);
  const double share = drawShareContentView(y, post);
  if (post->microblogType == 1) y += share + kGap;
  const double vote = drawVoteView(y, post);
  if (hasVote(*post)) y += vote + kGap;
  return y;
}

// Redrawing stores the new width in drawnWidth_, so the next pass finds both equal and does not
// draw again.
void MicroblogWeiboContentView::layoutSubviews() {
  plat::View::layoutSubviews();
  // The cards take their widths from the body's frame when drawn; they do not follow it after.
  if (uiMicroblog_ && bounds().width() != drawnWidth_)
    drawWeiboContentViewWithUIMicroblogInfo(uiMicroblog_, drawnPageType_);
}

// Picture taps on a post with a nonzero type are ignored. The locked pointer keeps the listener
// alive for the length of the call.
void MicroblogWeiboContentView::multiAttachViewClickImageAtIndex(MicroblogMultiAttachView& view, long index) {
  if (!uiMicroblog_ || uiMicroblog_->type != 0) return;
  auto listener = contentViewDelegate_.lock();
  if (!listener) return;
  listener->lookBigImageWithImageArray(imageArrayWithAttatches(attachArray_), index, view.getPicViewArray());
}

// Unlike picture taps, video taps are passed on whatever the post's type.
void MicroblogWeiboContentView::multiAttachViewClickVideo(MicroblogMultiAttachView&,
                                                          const std::shared_ptr<MicroblogVideo>& video) {
  if (auto listener = contentViewDelegate_.lock()) listener->clickVideo(video);
}
