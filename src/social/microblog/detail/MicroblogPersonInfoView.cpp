/*
 * Draws the author row for a post, comment or interaction record and turns its taps into listener
 * calls, a report request or a confirmation. Drawing stores the content in contentInfo_, and later
 * taps read it from there, so they act on what was drawn last. The fonts are refreshed first, the
 * line heights are taken from them, and layoutSubviews places the views by those heights. Deleting
 * through the arrow goes from the sheet to the alert and then to the listener; the delete button
 * of a failed post enters at the alert.
 */
#include "social/microblog/detail/MicroblogPersonInfoView.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "social/me/sdk/MeUserInterface.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroBlogComponentSettings.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"
#include "social/microblog/service/MicroblogConventionProtocol.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCManager.h"

namespace {

constexpr double kNameFallback = 15;
constexpr double kTimeFallback = 12;
constexpr double kTitleBoxHeight = 15;

std::shared_ptr<plat::Button> smallButton(const std::string& titleKey) {
  auto button = std::make_shared<plat::Button>();
  button->setTitle(mb_detail::text(titleKey));
  button->setBackgroundColor(plat::Color::clearColor());
  button->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Center);
  button->setTitleColor(mb_detail::color("color_4", plat::Color::grayColor()));
  button->titleLabel()->setFont(mb_detail::font("character_6", kTimeFallback));
  button->setHidden(true);
  return button;
}

// The title's box as measured once, at creation: one line of unlimited width, 15 points high.
plat::Size measuredTitle(const plat::Button& button) {
  const auto lines =
      plat::TextMetrics::layout(button.titleForState(plat::kStateNormal), button.titleLabel()->font(), 0, 1,
                                plat::LineBreakMode::TruncateTail);
  const auto size = plat::TextMetrics::sizeOf(lines);
  return {size.width, std::min(size.height, kTitleBoxHeight)};
}

// Yields 0 for a null pointer and for a row that has drawn nothing, so callers can take 0 as the
// sign of no author.
std::uint64_t authorOf(const MicroblogPersonContent& content) {
  if (const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&content))
    return *post ? (*post)->microblog.userID : 0;
  if (const auto* comment = std::get_if<std::shared_ptr<UICommentInfo>>(&content))
    return *comment ? (*comment)->commentInfo.userID : 0;
  if (const auto* record = std::get_if<std::shared_ptr<CmtIrtInterAction>>(&content))
    return *record ? (*record)->userID : 0;
  return 0;
}

// A post falls through to nullopt here, since its time is formatted from its own record in
// drawPersonInfoViewWithUIMicroblog.
std::optional<std::string> timeOf(const MicroblogPersonContent& content) {
  if (const auto* comment = std::get_if<std::shared_ptr<UICommentInfo>>(&content))
    return *comment ? (*comment)->commentInfo.operationTime : std::nullopt;
  if (const auto* record = std::get_if<std::shared_ptr<CmtIrtInterAction>>(&content))
    return *record ? (*record)->operationTime : std::nullopt;
  return std::nullopt;
}

}  // namespace

MicroblogPersonInfoView::MicroblogPersonInfoView(plat::Rect frame,
                                                 std::weak_ptr<MicroblogPersonInfoViewDelegate> delegate)
    : plat::View(frame), personDelegate_(std::move(delegate)) {
  avatarView_ = std::make_shared<UCECircleAvatarView>();
  avatarView_->setUserInteractionEnabled(true);
  avatarView_->setBorderColor(plat::Color::whiteColor());
  avatarView_->setBorderWidth(0);
  addSubview(avatarView_);
  // Read once: a later change of the setting does not reach rows already built.
  if (MicroBlogComponentSettings::current().PROPERTY_MICROBLOG_ABELCLICKAVATAR) {
    // The handlers capture a bare this: shared_from_this() cannot work inside a constructor, and
    // the views that hold the handlers are members of this row.
    auto tap =
        std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { onAvatarClick(); });
    avatarView_->addGestureRecognizer(tap);
  }

  moreActionButton_ = std::make_shared<plat::Button>();
  moreActionButton_->setBackgroundColor(plat::Color::clearColor());
  moreActionButton_->setImageEdgeInsets({0, 0, 7, -3});
  moreActionButton_->addTarget([this](plat::Control&) { onClickActionButton(); }, plat::kTouchUpInside);
  moreActionButton_->setHidden(true);
  addSubview(moreActionButton_);

  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setTextColor(mb_detail::color("color_1", plat::Color::blackColor()));
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  addSubview(nameLabel_);

  postTimeLabel_ = std::make_shared<plat::Label>();
  postTimeLabel_->setBackgroundColor(plat::Color::clearColor());
  postTimeLabel_->setTextColor(mb_detail::color("color_4", plat::Color::grayColor()));
  postTimeLabel_->setTextAlignment(plat::TextAlignment::Left);
  addSubview(postTimeLabel_);

  resendButton_ = smallButton(kResendTitleKey);
  resendButton_->addTarget([this](plat::Control&) { onclickResendButton(); }, plat::kTouchUpInside);
  addSubview(resendButton_);
  deleteButton_ = smallButton(kDeleteTitleKey);
  deleteButton_->addTarget([this](plat::Control&) { onclickDeleteButton(); }, plat::kTouchUpInside);
  addSubview(deleteButton_);
  // Runs after both labels and both buttons exist, since it dereferences all four, and before the
  // measuring below, which reads the title fonts.
  changeFont();
  const auto resend = measuredTitle(*resendButton_);
  resendSize_ = {resend.width + 10, resend.height + 2};
  const auto remove = measuredTitle(*deleteButton_);
  deleteSize_ = {remove.width + 10, remove.height + 2};
}

void MicroblogPersonInfoView::changeFont() {
  nameLabel_->setFont(mb_detail::font("character_4", kNameFallback));
  const auto small = mb_detail::font("character_6", kTimeFallback);
  postTimeLabel_->setFont(small);
  resendButton_->titleLabel()->setFont(small);
  deleteButton_->titleLabel()->setFont(small);
}

double MicroblogPersonInfoView::getPersonInfoViewHeight() {
  changeFont();
  // With the fallback fonts 15 and 12 and a font step of 0 this is 15 + 2 + 8 + 12 + 2 + 2 = 41.
  // The last 2 pays for the top inset at which layoutSubviews starts the name: 2 + 17 + 8 + 14 is
  // 41 too.
  return nameLabel_->font().pointSize() + 2 + kGap + postTimeLabel_->font().pointSize() + 2 + 2;
}

// For a row of 320 by 41 the avatar is a 41-point square at x 10, the text runs from 61 to 280,
// and the second line lies at y 27 when the name is 17 high. Both line heights are 0 until the
// first draw sets them.
void MicroblogPersonInfoView::layoutSubviews() {
  const auto size = bounds().size;
  avatarView_->setFrame({kAvatarLeft, 0, size.height, size.height});
  moreActionButton_->setFrame({size.width - kArrowWidth, 0, kArrowWidth, kArrowHeight});
  const double x = kAvatarLeft + size.height + 10;
  const double right = size.width - kArrowWidth;
  // The width is held at 0 when a narrow row, such as one still without a frame, puts right to the
  // left of x.
  nameLabel_->setFrame({x, 2, std::max(0.0, right - x), nameHeight_});
  const double second = 2 + nameHeight_ + kGap;
  postTimeLabel_->setFrame({x, second, std::max(0.0, right - x), postTimeHeight_});
  resendButton_->setFrame({x, second, resendSize_.width, resendSize_.height});
  deleteButton_->setFrame({x + resendSize_.width + kGap, second, deleteSize_.width, deleteSize_.height});
}

// A null post or an empty variant leaves the row as it was. A null comment or record is still
// drawn, without an author, because authorOf and timeOf accept it.
void MicroblogPersonInfoView::drawPersonInfoWithContentInfo(const MicroblogPersonContent& content,
                                                            std::uint64_t pageType) {
  if (const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&content)) {
    if (*post) drawPersonInfoViewWithUIMicroblog(*post, pageType);
  } else if (!std::holds_alternative<std::monostate>(content)) {
    drawPersonInfoViewWithUICommentInfo(content, pageType);
  }
}

void MicroblogPersonInfoView::drawAuthor(std::uint64_t uid) {
  // Called for its side effect of refreshing the fonts; the heights below are read from them and
  // would otherwise lag behind a change of font step.
  getPersonInfoViewHeight();
  nameHeight_ = nameLabel_->font().pointSize() + 2;
  postTimeHeight_ = postTimeLabel_->font().pointSize() + 2;
  if (uid != 0) {
    MeUserInterface::me_setTextWithUid(nameLabel_, uid);
    avatarView_->setAvatarWithUid(uid, mb_detail::image(kLoadingAvatar), 80, 1);
  } else {
    // A reused row must not keep the previous author's name over a post without one.
    nameLabel_->setText("");
    avatarView_->setImage(mb_detail::image(kNoAuthorAvatar));
  }
  setNeedsLayout();
}

void MicroblogPersonInfoView::drawPersonInfoViewWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post,
                                                                std::uint64_t pageType) {
  // Stored first, since taps on the avatar and the buttons look here for their post. The pointer
  // must not be null, as the next line reads through it.
  contentInfo_ = post;
  drawAuthor(post->microblog.userID);
  const auto settings = MicroBlogComponentSettings::current();
  const auto& record = post->microblog;
  if (post->type == 1) {
    postTimeLabel_->setText(record.source);
  } else {
    const auto time = MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(record.time);
    std::string line = time;
    if (pageType != 4 && settings.PROPERTY_MICROBLOG_CLIENT_SOURCE_SHOW)
      line = time + " " + mb_detail::text(kSourceFromKey) + " " + record.source;
    // The circle name needs a configured circle host, scope type "2", page type 1 or 3 and a name
    // that is not empty. It is appended last, so a full line reads time, source label, source,
    // circle.
    const bool circles = settings.PROPERTY_USER_CIRCLE_HOST && !settings.PROPERTY_USER_CIRCLE_HOST->empty();
    if (circles && record.scopeType == "2" && (pageType == 1 || pageType == 3) && !post->scopeName.empty())
      line += " " + post->scopeName;
    postTimeLabel_->setText(line);
  }
  // A failed post swaps the time for the two buttons, which share its place on the second line.
  // The flags are set both ways because a reused row may still carry the opposite state.
  const bool failed = post->type == 2;
  postTimeLabel_->setHidden(failed);
  resendButton_->setHidden(!failed);
  deleteButton_->setHidden(!failed);
  // Page type 3 is turned away inside drawMoreButton, so neither it nor 4 shows the arrow.
  if (pageType == 4 || settings.PROPERTY_MICROBLOG_DETAIL_RIGHT_BUTTON_HIDE)
    moreActionButton_->setHidden(true);
  else
    drawMoreButton(*post, pageType);
}

void MicroblogPersonInfoView::drawMoreButton(const UIMicroblogInfo&, std::uint64_t pageType) {
  if (pageType == 3) {
    moreActionButton_->setHidden(true);
    return;
  }
  moreActionButton_->setHidden(false);
  moreActionButton_->setImage(mb_detail::image(kArrowNormal), plat::kStateNormal);
  moreActionButton_->setImage(mb_detail::image(kArrowPressed), plat::kStateHighlighted);
}

void MicroblogPersonInfoView::drawPersonInfoViewWithUICommentInfo(const MicroblogPersonContent& comment,
                                                                  std::uint64_t) {
  contentInfo_ = comment;
  drawAuthor(authorOf(comment));
  postTimeLabel_->setText(MicroBlogCommonMethods::convertToTimeStringFromTimeInterval(timeOf(comment)));
  // An earlier failed post in this row may have hidden the time and shown the buttons, so the
  // flags are reset explicitly.
  postTimeLabel_->setHidden(false);
  resendButton_->setHidden(true);
  deleteButton_->setHidden(true);
  moreActionButton_->setHidden(true);
}

void MicroblogPersonInfoView::onAvatarClick() {
  if (const auto listener = personDelegate()) listener->onClickAvatarView(authorOf(contentInfo_));
}

void MicroblogPersonInfoView::onclickResendButton() {
  const auto listener = personDelegate();
  const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&contentInfo_);
  if (listener && post && *post) listener->resendMicroblog(*post);
}

// Only asks; the listener is told in clickedButtonAtIndex when the answer has index 1. The row
// must be owned by a shared_ptr for shared_from_this() to work.
void MicroblogPersonInfoView::onclickDeleteButton() {
  auto alert = std::make_shared<plat::AlertView>(
      mb_detail::text(kAlertTitleKey), mb_detail::text(kAlertMessageKey), mb_detail::text(kCancelKey),
      std::vector<std::string>{mb_detail::text(kConfirmKey)});
  alert->setDelegate(std::static_pointer_cast<MicroblogPersonInfoView>(shared_from_this()));
  alert->show();
}

bool MicroblogPersonInfoView::isOwnPost(const UIMicroblogInfo& post) const {
  return post.microblog.userID == MicroBlogComponentHelper::currentUid();
}

void MicroblogPersonInfoView::onClickActionButton() {
  const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&contentInfo_);
  // Comments, records, a null post and posts of a type other than 0, such as failed ones (2), open
  // no sheet.
  if (!post || !*post || (*post)->type != 0) return;
  const std::string item = mb_detail::text(isOwnPost(**post) ? kSheetDeleteKey : kSheetReportKey);
  sheet_ = std::make_shared<plat::ActionSheet>("", mb_detail::text(kCancelKey), "",
                                               std::vector<std::string>{item});
  sheet_->setDelegate(std::static_pointer_cast<MicroblogPersonInfoView>(shared_from_this()));
  sheet_->showInView(std::static_pointer_cast<plat::View>(shared_from_this()));
}

// Sheet and alert number their answers differently: the sheet's one item is index 0, while the
// alert's confirm button is index 1. The two are therefore told apart before the index is read.
void MicroblogPersonInfoView::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  if (alert.isActionSheet()) {
    actionSheetClickedButtonAtIndex(index);
    return;
  }
  if (index != 1) return;
  if (const auto listener = personDelegate()) listener->deleteMicroblog(contentInfo_);
}

void MicroblogPersonInfoView::actionSheetClickedButtonAtIndex(long index) {
  // Dropped whatever the answer, so actionSheet() is null again before a confirmation alert comes
  // up.
  sheet_.reset();
  if (index != 0) return;
  const auto* post = std::get_if<std::shared_ptr<UIMicroblogInfo>>(&contentInfo_);
  if (!post || !*post) return;
  if (isOwnPost(**post))
    onclickDeleteButton();
  else
    reportWeibo(*post);
}

void MicroblogPersonInfoView::reportWeibo(const std::shared_ptr<UIMicroblogInfo>& post) {
  // Captured by both handlers, so the row lives at least until they are released; the post is held
  // the same way.
  auto self = std::static_pointer_cast<MicroblogPersonInfoView>(shared_from_this());
  const std::string id = post->microblog.microBlogID;
  MicroblogServiceManager::currentManager()->microblogService()->reportMicroblog(
      id, 1, mb_detail::text(kReportContentKey), post->orgId, post->vOrgId,
      // The answer is told over the whole window: this header is too small to hold a notice, and
      // its row may be gone by then.
      [self, post](const MicroblogReportInfo&) {
        QYVToastHud::instance()->show(true, mb_detail::text(kReportDoneKey),
                                      QYVToastHud::applicationWindow());
      },
      [self, post, id](const plat::Error& error) {
        // When the error means that the post no longer exists, a deletion notice carries its id to
        // the observers. The error is shown in either case.
        if (!MicroBlogCommonMethods::microblogExistsWithError(error))
          plat::NotificationCenter::defaultCenter()->post(
              mb_notification::kDeleteMicroBlog, plat::Value(MicroblogNotificationObject::initWithMID(id)));
        MicroBlogCommonMethods::showMicroblogError(error, QYVToastHud::applicationWindow());
      });
}
