#pragma once
// Users; the detail is one user by "user_id" and "realm".

#include "usercenter/sdk/UCCachedDao.h"

class UCUserDao : public UCCachedDao {
 public:
  UCUserDao() : UCCachedDao("UserList", "UserDetail") {}
  std::string className() const override { return "UCUserDao"; }
};
