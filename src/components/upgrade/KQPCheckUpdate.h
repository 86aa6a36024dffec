#pragma once
// The upgrade component's update checker: the framework's checker with the component's own
// table of client environments (0 "dev", 1 "release", 2 "preproduction", 3 "test", 4 "aws",
// 5 "party"). Both checkers keep their check time in the one "CheckforceUpdateTime".

#include <memory>

#include "rest/VXRCheckUpdate.h"

using KQPAppUpdateModel = VXRAppUpdateModel;

class KQPCheckUpdate : public VXRCheckUpdate {
 public:
  // The shared checker, made on first use.
  static std::shared_ptr<KQPCheckUpdate> shareInstance();
  // Puts another checker in its place (a stand-in for the service in tests); null makes the
  // next shareInstance() a fresh one.
  static void setShareInstance(std::shared_ptr<KQPCheckUpdate> checker);

  std::optional<std::string> parseAPPENVClient(std::int64_t client) const override;
};
