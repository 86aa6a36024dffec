#pragma once
// What a launch of the module from another app brought with it: the task and course to credit
// the study to, and whether a navigation to them is still pending. The daily-task screen and the
// course home fill it in as they learn the task and target; an unset inTime means the module was
// not launched from outside. Main thread only; tests get a fresh one through plat::ResetRegistry.

#include <memory>
#include <string>

class ZUQLinkinInfo {
 public:
  static std::shared_ptr<ZUQLinkinInfo> shareInstance();

  std::string taskId;
  std::string taskName;
  std::string endtime;
  std::string targetId;
  std::string courseId;
  std::string inTime;
  bool needNav = false;
};
