#pragma once
// Every user of an organisation, a page at a time; the answer's "items" are users.

#include "usercenter/sdk/UCServiceDao.h"

class OrganizationAllUserDao : public UCServiceDao {
 public:
  static constexpr const char* kPath =
      "/organizations/${org_id}/users?update_time=${__timestamp}&$limit=${__count}&$offset=${__start}";
  OrganizationAllUserDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "OrganizationAllUserDao"; }
};
