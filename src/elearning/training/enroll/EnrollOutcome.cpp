#include "elearning/training/enroll/EnrollOutcome.h"

#include "elearning/exam/helpers/ZUQUIAlertView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/notify/NotificationCenter.h"

namespace enrolloutcome {

std::optional<StatusAlert> alertFor(long long status) {
  switch (status) {
    case 0:
      return StatusAlert{localStringByKey("ls_submit_success"),
                         localStringByKey("ls_submit_success_waiting_review"),
                         localStringByKey("lk_confirm")};
    case 1:
      return StatusAlert{localStringByKey("ls_just_apply_failed"),
                         localStringByKey("ls_submit_success_waiting_reject"),
                         localStringByKey("lk_confirm")};
    case 2:
      return StatusAlert{localStringByKey("ls_tip_title"),
                         localStringByKey("ls_enroll_submitted_pay_on_computer"),
                         localStringByKey("ls_got_it")};
    case 3:
    case 4:
      return StatusAlert{localStringByKey("ls_sign_up_success"), "", localStringByKey("lk_confirm")};
    default:
      return std::nullopt;
  }
}

bool showStatusAlert(long long status, long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate) {
  const auto texts = alertFor(status);
  if (!texts) return false;
  const auto alert = ZUQUIAlertView::initWithTitle(texts->title, texts->message, delegate, texts->button, {});
  alert->setTag(tag);
  alert->show();
  return true;
}

void postEnrollSuccess(const plat::Value& indexPath) {
  plat::Value info = plat::Value::dictionary();
  if (!indexPath.isNull()) info.set("indexPath", indexPath);
  plat::NotificationCenter::defaultCenter()->post(kEnrollSuccess, plat::Value(), info);
}

void postPush(const char* name, const plat::Value& trainId, const std::string& targetTitle) {
  plat::Value info = plat::Value::dictionary();
  info.set("TrainId", trainId);
  if (!targetTitle.empty()) info.set("TargetTitle", targetTitle);
  plat::NotificationCenter::defaultCenter()->post(name, plat::Value(), info);
}

}  // namespace enrolloutcome
