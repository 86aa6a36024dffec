/*
 * Provides the small building blocks of the lottery views: labels, pictures, dates, toasts and the
 * busy HUD. A picture goes from entry id to address to image view, with a placeholder in either
 * case. Both date texts go through dateOfMilliseconds, so they round alike. Toast and HUD share
 * one QYVToastHud instance and do nothing for a null view.
 */
#include "social/lottery/ui/LTViewSupport.h"

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDateCompare.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/base/DateFormatter.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "social/lottery/sdk/LotteryModels.h"
#include "social/lottery/ui/LTUtil.h"
#include "uikit/QYVToastHud.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace lt_ui {

plat::Color color(const std::string& key) {
  // The fallback means that callers always have a colour to set, even for a key the skin lacks.
  return LTUtil::colorWithKey(key).value_or(plat::Color::blackColor());
}

std::optional<std::string> pictureURL(const std::string& imageFileId, std::int64_t size) {
  // A record without a picture has an empty id; no address is asked for, and loadPictureAt then
  // shows the placeholder alone.
  if (imageFileId.empty()) return std::nullopt;
  return CSDentry::getDownURLWithSession("", imageFileId, "", size);
}

void loadPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& imageFileId,
                 std::int64_t size) {
  loadPictureAt(view, pictureURL(imageFileId, size));
}

void loadPictureAt(const std::shared_ptr<plat::ImageView>& view, const std::optional<std::string>& url) {
  const plat::Image placeholder = LTUtil::imageNamed(kPlaceholderImage);
  // Without an address only the placeholder shows; the content service has said why.
  if (!url) {
    plat::setImageWithURL(view, "", placeholder);
    return;
  }
  plat::setImageWithURL(view, *url, placeholder, plat::WebImageManager::kRetryFailed,
                        [](const plat::Image& image, const plat::Error& error, const std::string& address) {
                          // An empty image counts as a failure even without an error. The handler
                          // only logs, and captures neither the view nor its owner.
                          if (error || image.isEmpty()) ZXU_LOG_ERROR(kImageFailureLine, address, error.code);
                        });
}

plat::Date dateOfMilliseconds(std::uint64_t milliseconds) {
  // The integer division drops the fraction before the conversion to double: 1999 milliseconds
  // become 1 second, not 1.999.
  return plat::Date{static_cast<double>(milliseconds / 1000)};
}

std::string timeOrDay(std::uint64_t milliseconds) {
  const plat::Date date = dateOfMilliseconds(milliseconds);
  // The day is compared at the time of the call, so a text already set on a label doesn't change
  // from time to date at midnight; it must be asked for again.
  return plat::DateFormatter(zxu_isToday(date) ? "HH:mm" : "MM-dd").stringFromDate(date);
}

std::string monthDay(std::uint64_t milliseconds) {
  return plat::DateFormatter("MM-dd").stringFromDate(dateOfMilliseconds(milliseconds));
}

void toast(const plat::ViewPtr& view, const std::string& text) {
  if (view) QYVToastHud::instance()->show(true, text, view, QYVToastHud::kInViewDelay);
}

// Stays up until hideRequesting is called for the view, so each way out of a request has to call
// that.
void showRequesting(const plat::ViewPtr& view) {
  if (view) QYVToastHud::instance()->showWithLable(true, LTUtil::localizedString(kRequestingKey), "", view);
}

void hideRequesting(const plat::ViewPtr& view) {
  if (view) QYVToastHud::instance()->hide(true, view);
}

std::shared_ptr<plat::Label> label(plat::Rect frame, double fontSize, const std::string& colorKey,
                                   plat::TextAlignment alignment, int lines) {
  auto made = std::make_shared<plat::Label>(frame);
  made->setFont(plat::Font::systemFont(fontSize));
  // An empty key leaves the label's own text colour, whereas an unknown key gives black through
  // color().
  if (!colorKey.empty()) made->setTextColor(color(colorKey));
  made->setBackgroundColor(plat::Color::clearColor());
  made->setTextAlignment(alignment);
  made->setNumberOfLines(lines);
  return made;
}

}  // namespace lt_ui

// The size of 24 by 24 is fixed here; the caller sets the position.
std::shared_ptr<UCECircleAvatarView> lt_ui::recordAvatar() {
  auto avatar = std::make_shared<UCECircleAvatarView>(plat::Rect{0, 0, 24, 24});
  avatar->setBorderWidth(0.3);
  avatar->setBorderColor(plat::Color::lightGrayColor());
  return avatar;
}

void lt_ui::showRecord(UCECircleAvatarView& avatar, const std::shared_ptr<plat::Label>& name,
                       plat::Label& date, const LTLotteryRecord& record) {
  // The record holds the uid as text, while the avatar and the name lookup both take the number,
  // so it is converted once for the two.
  const std::uint64_t uid = zxu_unsignedLongLongValue(record.uid);
  avatar.setAvatarWithUid(uid, LTUtil::imageNamed(kAvatarPlaceholderImage));
  UCUserInterface::setTextWithUid(name, uid);
  // Shows month and day even for a win of today, unlike timeOrDay in the user's own record rows.
  date.setText(monthDay(record.recordTime));
}
