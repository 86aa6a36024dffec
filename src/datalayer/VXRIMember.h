#pragma once
// What the data layer needs to know of the signed-in member. The user centre installs its member
// object into VXRMemberWrapper when it starts, before any data-layer use. Neither call fails or
// blocks; both may be called from any thread.

#include <string>

class VXRIMember {
 public:
  virtual ~VXRIMember() = default;
  // Whether a member is signed in.
  virtual bool isLogin() const = 0;
  // The signed-in member's numeric id as decimal text; "" when nobody is signed in.
  virtual std::string memberSeq() const = 0;
};
