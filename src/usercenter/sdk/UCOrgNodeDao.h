#pragma once
// The child nodes of a node ("__count", "__page", "org_id", "node_id"); the detail is one
// node.

#include "usercenter/sdk/UCCachedDao.h"

class UCOrgNodeDao : public UCCachedDao {
 public:
  UCOrgNodeDao() : UCCachedDao("OrgNodeList", "OrgNodeDetail") {}
  std::string className() const override { return "UCOrgNodeDao"; }
};
