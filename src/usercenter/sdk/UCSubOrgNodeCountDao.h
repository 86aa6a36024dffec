#pragma once
// The number of nodes directly below a node ("node_amount").

#include "usercenter/sdk/UCServiceDao.h"

class UCSubOrgNodeCountDao : public UCServiceDao {
 public:
  static constexpr const char* kPath =
      "/organizations/${org_id}/orgnodes/${node_id}/current/nodes/action/amount?type=${type}";
  UCSubOrgNodeCountDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCSubOrgNodeCountDao"; }
};
