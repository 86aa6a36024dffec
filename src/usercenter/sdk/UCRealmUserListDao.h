#pragma once
// Users of a realm by their ids; the body holds one {"user_id"} per id.

#include "usercenter/sdk/UCServiceDao.h"

class UCRealmUserListDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/users/actions/query?realm=${realm}";
  UCRealmUserListDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCRealmUserListDao"; }
};
