#pragma once
// Every user of an organisation, kept in the local cache by the organisation's incremental
// synchronisation ("org_id", "realm"); its rows carry "org__node_id", "nick_name_full",
// "nick_name_short", "nick_name" and "user_id".

#include "usercenter/sdk/UCIncrementCacheDao.h"

class OrganizationUserIncrementDao : public UCIncrementCacheDao {
 public:
  OrganizationUserIncrementDao() : UCIncrementCacheDao("OrganizationUserIncrement") {}
  std::string className() const override { return "OrganizationUserIncrementDao"; }
};
