#pragma once
// Users found by their extra properties; the body is the search body.

#include "usercenter/sdk/UCServiceDao.h"

class UCExInfoUserListDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/users/extend/actions/search";
  UCExInfoUserListDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCExInfoUserListDao"; }
};
