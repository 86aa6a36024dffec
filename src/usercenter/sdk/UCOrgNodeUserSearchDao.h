#pragma once
// Users below a node whose name matches "user_name".

#include "usercenter/sdk/UCCachedDao.h"

class UCOrgNodeUserSearchDao : public UCCachedDao {
 public:
  UCOrgNodeUserSearchDao() : UCCachedDao("OrgNodeUserSearchList", "UserDetail") {}
  std::string className() const override { return "UCOrgNodeUserSearchDao"; }
};
