#pragma once
// The number of users directly in a node ("user_amount").

#include "usercenter/sdk/UCServiceDao.h"

class UCSubOrgNodeUserCountDao : public UCServiceDao {
 public:
  static constexpr const char* kPath =
      "/organizations/${org_id}/orgnodes/${node_id}/current/users/action/amount";
  UCSubOrgNodeUserCountDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCSubOrgNodeUserCountDao"; }
};
