#pragma once
// The process-wide holder of the member object. Until one is installed it answers "not signed
// in" and "". Member-restricted cache rows and pending requests ask it.

#include <memory>
#include <string>

#include "datalayer/VXRIMember.h"
#include "platform/base/Guarded.h"

class VXRMemberWrapper {
 public:
  static VXRMemberWrapper& sharedInstance();

  // Replaces the member object; nullptr uninstalls it.
  void setMemberInstance(std::shared_ptr<VXRIMember> member);
  std::shared_ptr<VXRIMember> memberInstance() const;

  bool isLogin() const;
  std::string memberSeq() const;

 private:
  VXRMemberWrapper() = default;
  // The member is swapped by the user centre while other threads read it: a lock keeps the
  // pointer whole, and each call keeps its own reference while it asks.
  plat::Guarded<std::shared_ptr<VXRIMember>> member_;
};
