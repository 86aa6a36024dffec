#pragma once
// The upgrade component ("com.jw.vqj.updatecom"): with "allow_check_update" (YES by default) it
// answers "handler_app_update_event" by starting a check of the update flow and
// "handler_app_check_update_event" with {"AppUpdateStatus": whether a newer build exists}, both
// on the sender's thread. Without it, nothing is registered and no check ever runs. A deployment
// that names its own update service (the development backend's endpoints file) turns checks on
// whatever the declaration says: the shipped declaration keeps them off, so a copy started without
// one never asks the public update service.

#include <string>

#include "container/KQPComponentBase.h"

class KQPUpgradeComponent : public KQPComponentBase {
 public:
  std::string className() const override { return "KQPUpgradeComponent"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  void afterInit() override;
  // {"show_status": B, "is_auto_check_update": B}: without a parameter, a visible check the
  // user asked for; a parameter without "show_status" is a silent one.
  plat::Value receive_event_handler_app_update(const plat::Value& caller, const plat::Value& param);
  plat::Value receive_event_handler_app_check_update(const plat::Value& caller, const plat::Value& param);
  bool allowCheckUpdate() const;
  // Before the container starts: checks run against the service named at start-up.
  static void allowChecksByEndpoints(bool allowed);
  static void resetForTesting();
};
