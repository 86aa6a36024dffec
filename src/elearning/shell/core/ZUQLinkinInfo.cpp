/*
 * Provides the shared link-in state and derives the reminder key from it; both resourceIsTask
 * checks answer false for any input.
 */
#include "elearning/shell/core/ZUQLinkinInfo.h"

#include "elearning/shell/core/BaseModel.h"
#include "platform/base/SharedInstance.h"
#include "platform/base/TextFormat.h"

std::shared_ptr<ZUQLinkinInfo> ZUQLinkinInfo::shareInstance() {
  return plat::SharedInstance<ZUQLinkinInfo>::get();
}

bool ZUQLinkinInfo::resourceIsTask(const std::string&, const std::string&, const std::string&,
                                   const std::string&) const {
  return false;
}

bool ZUQLinkinInfo::resourceIsTask_ResourceId(const std::string&) const {
  return false;
}

std::string ZUQLinkinInfo::taskRemindKey() const {
  // The task id wins and the course id stands in: an empty taskId with courseId "c7" ends the key
  // in "taskId=c7".
  const std::string& task = taskId.empty() ? courseId : taskId;
  if (task.empty()) return {};
  return plat::formatText("TaskRemind_Key:userName=%@,taskId=%@", {BaseModel::lastLoginAccount(), task});
}
