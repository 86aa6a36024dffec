// The submit half of the enrolment form: the checks, the save object, the save's answer and what
// confirming its alert does, and the exit confirmation.

#include <regex>

#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/RZPubFunction.h"
#include "elearning/training/enroll/EnrollInfoViewController.h"
#include "elearning/training/enroll/EnrollOutcome.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

constexpr const char* kDayFormat = "yyyy-MM-dd";
// In seconds, to match `secondsSince1970`.
constexpr double kOneDay = 86400;

// The shared tag tells `clickedButtonAtIndex()` that this alert is a reminder and not the exit
// question or a save result.
void showReminder(const std::shared_ptr<plat::AlertViewDelegate>& delegate, const std::string& messageKey) {
  const auto alert =
      ZUQUIAlertView::initWithTitle(localStringByKey("ls_friend_reminders"), localStringByKey(messageKey),
                                    delegate, localStringByKey("lk_confirm"), {});
  alert->setTag(EnrollInfoViewController::kRequiredAlertTag);
  alert->show();
}

}  // namespace

// The whole text must match, so spaces or hyphens inside the number fail. Without a prefix it is
// exactly 11 digits: 1, a digit from 3 to 9, then nine more.
bool EnrollInfoViewController::isMobileNumber(const std::string& text) {
  // Every current mainland prefix (13x to 19x), behind an optional 0, 86 or 17951.
  static const std::regex pattern("^(0|86|17951)?1[3-9][0-9]{9}$");
  return std::regex_match(text, pattern);
}

// Accepts an area code of 0 and two to five digits, then a number of seven or eight digits, with
// or without one hyphen between. Without the hyphen that makes 10 to 14 digits in total.
bool EnrollInfoViewController::isTelphone(const std::string& text) {
  static const std::regex withHyphen(R"(^0(10|2[0-5789]|\d{2,5})-\d{7,8}$)");
  static const std::regex withoutHyphen(R"(^0(10|2[0-5789]|\d{2,5})\d{7,8}$)");
  return std::regex_match(text, withHyphen) || std::regex_match(text, withoutHyphen);
}

// Returns the day after the given one, in the padded form: "2014-1-1" becomes "2014-01-02". An
// empty or unreadable date gives nothing, and `getEnrollInfo()` then leaves the property unset.
std::optional<std::string> EnrollInfoViewController::setDateTime(const std::string& date) {
  if (date.empty()) return std::nullopt;
  // The previous enrolment may hold days without leading zeros ("2014-1-1").
  auto read = RZPubFunction::getDateFromString(date, kDayFormat);
  if (!read) read = RZPubFunction::getDateFromString(date, "yyyy-M-d");
  if (!read) return std::nullopt;
  return RZPubFunction::DateGetstrFromNSDate(plat::Date{read->secondsSince1970 + kOneDay}, kDayFormat);
}

void EnrollInfoViewController::rightButtonPress() {
  // Ending the edit first lets `textViewDidEndEditing()` store the cleaned text and recount the
  // required rows before the checks below read them.
  if (const auto text = lastTextView_.lock(); text && text->isFirstResponder()) text->resignFirstResponder();
  if (isSaving_) return;
  const auto me = std::static_pointer_cast<plat::AlertViewDelegate>(self<EnrollInfoViewController>());
  // Both counts come from the last `updateRequired()`, so whatever changes a value or the field
  // list must call it before a submit.
  if (requireCnt() < optionFieldCnt_) {
    showReminder(me, "ls_please_fil_required_first_then_submit");
    return;
  }
  if (!getEnrollInfo()) return;
  // Set before the request goes out; a second tap is ignored until `saveEnrollTrainApiRoutine()`
  // clears it.
  isSaving_ = true;
  enrollSaveModel_->saveEnrollTrain(targetIdText(), enrollInfoLastModel_->dataLevel2());
}

// Copies the form's values into a new save object and returns false after showing a reminder when
// a phone number is malformed. The new object replaces the data held by `enrollInfoLastModel_`
// before the checks run, so a refused submit leaves a partly filled one there; the next attempt
// starts again with a fresh object.
bool EnrollInfoViewController::getEnrollInfo() {
  auto details = std::make_shared<EnrollInfoLast2>();
  auto extend = std::make_shared<TraineeExtendInfo>();
  details->setTraineeExtend(extend);
  enrollInfoLastModel_->setDataLevel2(details);

  const auto me = std::static_pointer_cast<plat::AlertViewDelegate>(self<EnrollInfoViewController>());
  const auto& values = traineeExtendArray_;
  extend->setValue("Mobile", values[1]);
  // An empty number passes here; whether it may be empty was settled by the required count. The
  // mobile check also depends on `isShowAlert_`, the landline check below does not.
  if (!values[1].empty() && isShowAlert_ && !isMobileNumber(values[1])) {
    showReminder(me, "ls_phone_wrong");
    return false;
  }
  extend->setValue("Tel", values[2]);
  if (!values[2].empty() && !isTelphone(values[2])) {
    showReminder(me, "ls_phone2_wrong");
    return false;
  }
  for (const auto& field : TraineeExtendInfo::fields()) {
    if (field.property == "Mobile" || field.property == "Tel") continue;
    if (field.property == "DepartmentId") {
      // The row at code 16 shows the department's name, so the id is sent from `DepartmentId_`,
      // which is kept beside it.
      if (!DepartmentId_.isNull()) extend->setValue("DepartmentId", DepartmentId_);
      continue;
    }
    const std::string& value = values[static_cast<std::size_t>(field.code)];
    if (field.property == "BirthDate" || field.property == "GraduateTime") {
      if (const auto next = setDateTime(value)) extend->setValue(std::string(field.property), *next);
      continue;
    }
    extend->setValue(std::string(field.property), value);
  }
  return true;
}

// A null detail object enrols without form data. It is used when the fetched field definitions
// call for submitting at once, and shares the `isSaving_` guard with the button.
void EnrollInfoViewController::submitWithoutDetails() {
  if (isSaving_) return;
  isSaving_ = true;
  enrollSaveModel_->saveEnrollTrain(targetIdText(), nullptr);
}

void EnrollInfoViewController::saveEnrollTrainApiRoutine(appfw::Message& message) {
  if (message.sending()) return;
  // Cleared for every outcome past sending, a cancelled call included, so the user can submit
  // again.
  isSaving_ = false;
  if (message.failed()) {
    presentMessageTips(localStringByKey(enrolloutcome::kOfflineTip));
    return;
  }
  if (!message.succeed()) return;
  auto& center = *plat::NotificationCenter::defaultCenter();
  center.post(enrolloutcome::kListNeedsUpdate);
  const auto entity = enrollSaveModel_->entity();
  const long long status = entity ? entity->EnrollStatus().integerValue() : -1;
  // A success without a status shows no alert, but the notifications before and after this still
  // go out.
  if (entity && !entity->EnrollStatus().isNull())
    enrolloutcome::showStatusAlert(
        status, static_cast<long>(status),
        std::static_pointer_cast<plat::AlertViewDelegate>(self<EnrollInfoViewController>()));
  center.post(enrolloutcome::kTrainInfoReload);
}

// Handles several alerts by tag: the exit question, and the result alerts tagged 0, 2, 3 and 4.
// The success notifications are posted before the screen is popped, while its target and index
// path are at hand.
void EnrollInfoViewController::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  switch (alert.tag()) {
    case kExitAlertTag:
      // Cancel is button 0 and confirm button 1, in the order `leftButtonPress()` passes them.
      if (index == 1)
        if (const auto nav = navigationController()) nav->popViewController(true);
      return;
    case 0:
    case 2:
      if (index != 0) return;
      enrolloutcome::postEnrollSuccess(indexPath);
      enrollSuccessPopViewCtrl();
      return;
    case 3:
    case 4:
      if (index != 0) return;
      enrolloutcome::postEnrollSuccess(indexPath);
      enrolloutcome::postPush(
          alert.tag() == 3 ? enrolloutcome::kPushToMyCourse : enrolloutcome::kPushToChooseCourse, TargetId,
          TargetTitle);
      enrollSuccessPopViewCtrl(alert.tag() == 3 ? 1 : 2);
      return;
    default:
      return;
  }
}

// The pop is queued on the main queue, so it runs after the current callback has returned. The
// weak pointer makes it do nothing if the screen is gone by then.
void EnrollInfoViewController::enrollSuccessPopViewCtrl() {
  if (pushType != 1 && pushType != 2) return;
  const std::weak_ptr<EnrollInfoViewController> weak = self<EnrollInfoViewController>();
  plat::DispatchQueue::main()->async([weak] {
    if (const auto me = weak.lock())
      if (const auto nav = me->navigationController()) nav->popViewController(true);
  });
}

// Unlike the overload without an argument, this pops at once, and for kinds 1 and 2 alike. Other
// values of `pushType` leave the screen in place.
void EnrollInfoViewController::enrollSuccessPopViewCtrl(long kind) {
  if (pushType != 1 && pushType != 2) return;
  if (kind != 1 && kind != 2) return;
  if (const auto nav = navigationController()) nav->popViewController(true);
}

void EnrollInfoViewController::leftButtonPress() {
  // Only a status that reads as -1 counts as not enrolled; without a status the question speaks of
  // changed information instead.
  const bool notEnrolled = entroStatus && plat::Value(*entroStatus).integerValue() == -1;
  const auto alert = ZUQUIAlertView::initWithTitle(
      "",
      localStringByKey(notEnrolled ? "ls_confirm_exit_select_course"
                                   : "ls_confirm_exit_select_course_info_change"),
      std::static_pointer_cast<plat::AlertViewDelegate>(self<EnrollInfoViewController>()),
      localStringByKey("lk_cancel"), {localStringByKey("lk_confirm")});
  alert->setTag(kExitAlertTag);
  alert->show();
}

void EnrollInfoViewController::defaultMsgCenter(long long tag) {
  if (tag == 1) leftButtonPress();
}
