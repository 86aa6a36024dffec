/*
 * Builds and lays out the three kinds of row in the list section. The forward and comment row
 * computes its frames while it draws and returns the resulting height, so measuring such a row
 * means drawing it. The praise row has a fixed layout set once from the font level, and drawing it
 * fills in just the avatar and the name. The empty row picks a picture and a text by type and
 * centres both when it is laid out.
 */
#include "social/microblog/detail/MicroBlogDetailRows.h"

#include "platform/ui/TextMetrics.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"
#include "uikit/richtext/QYVDocument.h"

// ---- forward or comment row

MicroBlogDetailForwardAndCommentTableViewCell::MicroBlogDetailForwardAndCommentTableViewCell(
    Style style, std::string reuseIdentifier, std::weak_ptr<MicroBlogDetailRowDelegate> delegate)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)),
      forwardAndCommentDelegate_(std::move(delegate)) {
  initViews();
}

void MicroBlogDetailForwardAndCommentTableViewCell::initViews() {
  setBackgroundColor(plat::Color::clearColor());
  setAutoresizingMask(plat::kFlexibleSize);
  setIsAccessibilityElement(false);
  auto background = std::make_shared<plat::ImageView>();
  // The height of 0 is a placeholder: draw sets the real frame once the text has been measured.
  background->setFrame({0, 10, mb_detail::screenWidth(), 0});
  background->setUserInteractionEnabled(true);
  background->setBackgroundColor(mb_detail::color("color_7", plat::Color::whiteColor()));
  setMicroBlogBbView(background);
  addSubview(background);
  // The one row delegate serves as listener for both the author row and the text; each view gets
  // it as the base type it expects.
  const std::weak_ptr<MicroblogPersonInfoViewDelegate> personListener = forwardAndCommentDelegate_;
  personInfoView_ = std::make_shared<MicroblogPersonInfoView>(plat::Rect{}, personListener);
  personInfoView_->setBackgroundColor(plat::Color::clearColor());
  background->addSubview(personInfoView_);
  const std::weak_ptr<MicroblogWeiboTextViewDelegate> textListener = forwardAndCommentDelegate_;
  weiboTextView_ = std::make_shared<MicroblogWeiboTextView>(textListener);
  weiboTextView_->setBackgroundColor(plat::Color::clearColor());
  background->addSubview(weiboTextView_);
  lineImageView_ = std::make_shared<plat::ImageView>();
  lineImageView_->setBackgroundColor(mb_detail::color("color_8", plat::Color::lightGrayColor()));
  addSubview(lineImageView_);
}

void MicroBlogDetailForwardAndCommentTableViewCell::clearFrame() {
  microBlogBbView()->setFrame({});
  personInfoView_->setFrame({});
  weiboTextView_->setFrame({});
  lineImageView_->setFrame({});
}

// Besides placing the author row, this stores its height in personHeight_. The text method below
// uses that value as its left indent, so this one has to run first.
double MicroBlogDetailForwardAndCommentTableViewCell::drawPersonInfoWithContentInfo(
    const MicroblogPersonContent& content, double y) {
  const double h = personInfoView_->getPersonInfoViewHeight();
  personInfoView_->setFrame({0, y, mb_detail::screenWidth(), h});
  personInfoView_->drawPersonInfoWithContentInfo(content, kPageType);
  personInfoView_->layoutIfNeeded();
  personHeight_ = h;
  return h;
}

// The text starts to the right of a column as wide as the author row is high. On a screen 375 wide
// with an author row of 40, the text begins at x = 50 and is 375 - 40 - 10 = 325 wide. Without a
// document the view shrinks to height 0 and nothing is drawn into it.
double MicroBlogDetailForwardAndCommentTableViewCell::drawWeiboTextViewWithDocument(
    const std::shared_ptr<QYVDocument>& document, double y) {
  const double h = personHeight_;
  const double width = mb_detail::screenWidth() - h - 10;
  const double height =
      document ? weiboTextView_->getDocumentViewHeightWithDocument(document, width).height : 0;
  weiboTextView_->setFrame({h + 10, y, width, height});
  if (document) weiboTextView_->drawDocumentViewWithDocument(document, width);
  return height;
}

// Lays out the whole row and returns its height. With an author row of 40 and a text of 60, the
// author row sits at y = 15 and ends at 55, the text starts at 64, the row is 40 + 24 + 60 + 15 =
// 139 high and the separator lies at y = 138. Old frames are cleared first because rows are
// reused.
double MicroBlogDetailForwardAndCommentTableViewCell::draw(const MicroblogPersonContent& content,
                                                           const std::shared_ptr<QYVDocument>& document) {
  clearFrame();
  const double h = drawPersonInfoWithContentInfo(content, 15);
  const double th = drawWeiboTextViewWithDocument(document, h + 24);
  const double height = h + 24 + th + 15;
  const double width = mb_detail::screenWidth();
  microBlogBbView()->setFrame({0, 0, width, height});
  const auto text = weiboTextView_->frame();
  lineImageView_->setFrame({text.origin.x + 10, height - 1, text.size.width, 1});
  return height;
}

double MicroBlogDetailForwardAndCommentTableViewCell::drawViewsWithForwardInfo(
    const std::shared_ptr<UIMicroblogInfo>& forward) {
  // A null model still goes through the full layout, with no document and so a text height of 0.
  return draw(forward, forward ? forward->document : nullptr);
}

double MicroBlogDetailForwardAndCommentTableViewCell::drawViewsWithCommentInfo(
    const std::shared_ptr<UICommentInfo>& comment) {
  return draw(comment, comment ? comment->document : nullptr);
}

// ---- praise row

MicroBlogDetailPraiseTableViewCell::MicroBlogDetailPraiseTableViewCell(Style style,
                                                                       std::string reuseIdentifier)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)) {
  // Called from this constructor because a virtual call made in the base constructor would not
  // reach this class's version.
  initSubView();
}

// Must agree with initSubView, which uses the same sum for the background and the separator. At
// font level 2 the row is 62 high: an avatar of 42 with 10 above and 10 below.
double MicroBlogDetailPraiseTableViewCell::heightOfCell() {
  return static_cast<double>(FONT_LEVEL_INDEX()) + 60;
}

void MicroBlogDetailPraiseTableViewCell::initSubView() {
  MicroBlogBaseTableViewCell::initSubView();
  setIsAccessibilityElement(false);
  const double level = static_cast<double>(FONT_LEVEL_INDEX());
  const double width = mb_detail::screenWidth();
  const auto background = microBlogBbView();
  background->setFrame({0, 0, width, level + 60});
  // The empty image leaves the plain colour set on the next line as the background.
  background->setImage(plat::Image());
  background->setBackgroundColor(mb_detail::color("color_7", plat::Color::whiteColor()));
  avatarImageView_ = std::make_shared<UCECircleAvatarView>();
  avatarImageView_->setFrame({10, 10, level + 40, level + 40});
  avatarImageView_->setUserInteractionEnabled(true);
  avatarImageView_->setBorderColor(plat::Color::whiteColor());
  avatarImageView_->setBorderWidth(0);
  background->addSubview(avatarImageView_);
  nameLabel_ = std::make_shared<plat::Label>();
  const auto avatar = avatarImageView_->frame();
  // Centres the 20-point label on the avatar. At font level 2 the avatar spans 10 to 52, its
  // centre is 31 and the label runs from 21 to 41.
  const double centre = avatar.origin.y + avatar.size.height / 2;
  nameLabel_->setFrame({avatar.origin.x + avatar.size.width + 10, centre - 10, 200, 20});
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(mb_detail::color("color_1", plat::Color::blackColor()));
  nameLabel_->setFont(mb_detail::font("character_4", 15));
  background->addSubview(nameLabel_);
  lineImageView_ = std::make_shared<plat::ImageView>();
  // The half-point line lies inside the row, along its bottom edge.
  lineImageView_->setFrame({0, level + 60 - 0.5, width, 0.5});
  lineImageView_->setBackgroundColor(mb_detail::color("color_8", plat::Color::lightGrayColor()));
  addSubview(lineImageView_);
}

// The user id is all that is read from the record, so a praise the page builds itself with nothing
// but an id draws like one from the server.
void MicroBlogDetailPraiseTableViewCell::drawViewsWithInteractionInfo(const CmtIrtInterAction& praise) {
  avatarImageView_->setAvatarWithUid(praise.userID, mb_detail::image(kPlaceholder));
  MeUserInterface::me_setTextWithUid(nameLabel_, praise.userID);
}

// ---- empty row

MicroblogDetailEmptyCell::MicroblogDetailEmptyCell(Style style, std::string reuseIdentifier)
    : MicroBlogBaseTableViewCell(style, std::move(reuseIdentifier)) {
  initSubView();
}

void MicroblogDetailEmptyCell::initSubView() {
  setBackgroundColor(mb_detail::color("color_10", plat::Color::whiteColor()));
  content_ = std::make_shared<plat::View>();
  addSubview(content_);
  tipImageView_ = std::make_shared<plat::ImageView>();
  tipImageView_->setBackgroundColor(plat::Color::clearColor());
  content_->addSubview(tipImageView_);
  tipLabel_ = std::make_shared<plat::Label>();
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setFont(mb_detail::font("character_13", 15));
  // The skin's "color_5" is a line colour (#DDDDDD), too pale for a text a person must read: the
  // tip takes the skin's light text colour.
  tipLabel_->setTextColor(mb_detail::color("color_3", plat::Color::grayColor()));
  content_->addSubview(tipLabel_);
}

void MicroblogDetailEmptyCell::drawCellWithActionType(std::uint64_t type, bool failed) {
  static constexpr const char* kPictures[] = {"general_not_icon_forwarding", "general_not_icon_chat",
                                              "general_not_icon_praise"};
  static constexpr const char* kTexts[] = {"MicroblogDetailEmptyCell_Tip_NoFoward",
                                           "MicroblogDetailEmptyCell_Tip_NoComment",
                                           "MicroblogDetailEmptyCell_Tip_NoPriase"};
  static constexpr const char* kFailureTexts[] = {"MicroblogDetailEmptyCell_Tip_FowardFailed",
                                                  "MicroblogDetailEmptyCell_Tip_CommentFailed",
                                                  "MicroblogDetailEmptyCell_Tip_PriaseFailed"};
  // Keeps the index inside the three-entry tables above.
  if (type > 2) return;
  tipImageView_->setImage(mb_detail::image(kPictures[type]));
  tipLabel_->setText(mb_detail::text(failed ? kFailureTexts[type] : kTexts[type]));
  // A new picture or text changes the sizes that layoutSubviews centres by.
  setNeedsLayout();
}

// Centres the picture and the text as one block that is as wide as the text. In a row of 375 by
// 240 with a picture of 100 by 80 and a text of 120 by 18, the block is 80 + 11 + 18 = 109 high
// and sits at (127.5, 65.5), with the picture at x = 10 and the label at y = 91. A text narrower
// than the picture gives the picture a negative x, which still centres it.
void MicroblogDetailEmptyCell::layoutSubviews() {
  MicroBlogBaseTableViewCell::layoutSubviews();
  const auto picture = tipImageView_->image();
  const double pictureWidth = picture.width();
  const double pictureHeight = picture.height();
  const auto textSize = plat::TextMetrics::boundingSize(tipLabel_->text(), tipLabel_->font(), 0, 1);
  const double width = textSize.width;
  const double height = pictureHeight + kTextGap + textSize.height;
  const auto size = bounds().size;
  content_->setFrame({(size.width - width) / 2, (size.height - height) / 2, width, height});
  tipImageView_->setFrame({(width - pictureWidth) / 2, 0, pictureWidth, pictureHeight});
  tipLabel_->setFrame({0, pictureHeight + kTextGap, width, textSize.height});
}
