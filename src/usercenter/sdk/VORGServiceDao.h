#pragma once
// The base of the virtual-organisation service's REST access objects: the current API address of
// VORGEnvironment followed by the member's path (with ${name} placeholders its callers bind, each
// bound value escaped as one path segment). Nothing without an address, so the call fails
// without sending.

#include <string>

#include "rest/VXRRestDao.h"
#include "usercenter/sdk/VORGEnvironment.h"

class VORGServiceDao : public VXRRestDao {
 public:
  explicit VORGServiceDao(std::string path) : path_(std::move(path)) {}
  std::string className() const override { return "VORGServiceDao"; }
  std::string resourceURI() const override {
    const auto api = VORGEnvironment::currentAPIURL();
    return api ? *api + path_ : std::string();
  }

 private:
  std::string path_;
};

// The service's addresses.
namespace vorg_paths {
inline constexpr const char* kLogin = "/virtual_organizations/${v_org_id}/tokens";
inline constexpr const char* kTokenValid =
    "/virtual_organizations/${v_org_id}/tokens/${access_token}/actions/valid";
inline constexpr const char* kSetCurrentNode =
    "/virtual_organizations/${v_org_id}/organizations/${org_id}/users/${user_id}/current_node";
inline constexpr const char* kSendSMSCode = "/virtual_organizations/${v_org_id}/smses";
inline constexpr const char* kResetPassword =
    "/virtual_organizations/${v_org_id}/users/password/actions/reset";
inline constexpr const char* kUserDetail =
    "/virtual_organizations/${v_org_id}/users/${user_id}?realm=${realm}";
}  // namespace vorg_paths
