#pragma once
// User ids by pairs of user and organisation names.

#include "usercenter/sdk/UCServiceDao.h"

class UCUserNameUserListDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/users/actions/third_query";
  UCUserNameUserListDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCUserNameUserListDao"; }
};
