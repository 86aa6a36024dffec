#pragma once
// What the enrolment form and the enrolment notice share about a finished enrolment: the alert
// of each answered enrolment status (0 to 4; any other shows none) and the notifications that
// tell the rest of the module, each posted without an object.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/AlertView.h"

namespace enrolloutcome {

inline constexpr const char* kListNeedsUpdate = "TrainlistNeedToUpdate";
inline constexpr const char* kTrainInfoReload = "REFLASHTRAININFO";
inline constexpr const char* kEnrollSuccess = "EnrollSuccess_msgCenter";
inline constexpr const char* kPushToMyCourse = "EnrollSuccessPushtoMyCourse_msgCenter";
inline constexpr const char* kPushToChooseCourse = "EnrollSuccessPushtoChooseCourse_msgCenter";
inline constexpr const char* kOfflineTip = "lk_network_failed_try_again";

struct StatusAlert {
  std::string title;
  std::string message;
  std::string button;
};

// The localised texts of the status's alert; nothing outside 0 to 4.
std::optional<StatusAlert> alertFor(long long status);
// Shows the status's alert (one button, index 0) with that tag; false when the status has none.
bool showStatusAlert(long long status, long tag, const std::shared_ptr<plat::AlertViewDelegate>& delegate);

// "EnrollSuccess_msgCenter" {"indexPath"} (empty without an index path).
void postEnrollSuccess(const plat::Value& indexPath);
// One of the two push notifications: {"TrainId": the train id, "TargetTitle" when not empty}.
void postPush(const char* name, const plat::Value& trainId, const std::string& targetTitle);

}  // namespace enrolloutcome
