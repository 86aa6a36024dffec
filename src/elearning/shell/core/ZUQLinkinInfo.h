#pragma once
// What a launch of the module from another app brought with it: the host's user and sign-in
// ids, the study task to credit the study to, and whether a navigation to its course is still
// pending. The host fills it through ZUQLinkinFromThird; the daily-task screen and the course home
// fill in what they learn of the task and target. An empty text means "not handed over"; an
// unset inTime means the module was not launched from outside. Main thread only; tests get a
// fresh one through plat::ResetRegistry.

#include <memory>
#include <string>

class ZUQLinkinInfo {
 public:
  static std::shared_ptr<ZUQLinkinInfo> shareInstance();

  // Whether the resource is the task's own; no resource ever is, so no report takes the task on
  // that ground.
  bool resourceIsTask(const std::string& targetId, const std::string& courseId, const std::string& catalogId,
                      const std::string& resourceId) const;
  bool resourceIsTask_ResourceId(const std::string& resourceId) const;

  // The user-defaults key that marks the task's reminder as shown to the signed-in account
  // ("TaskRemind_Key:userName=<account>,taskId=<task>"), one for my courses and the course home so
  // that a reminder shows once; the course stands in for a task the host did not name. Empty when
  // neither was handed over.
  std::string taskRemindKey() const;

  std::string taskId;
  std::string taskName;
  std::string endtime;
  std::string targetId;
  std::string courseId;
  std::string catalogId;
  std::string resourceId;
  std::string resourceType;  // kept for the host; nothing here reads it
  std::string sid;
  std::string uid;
  std::string inTime;
  bool needNav = false;
  bool needHlightResource = false;
};
