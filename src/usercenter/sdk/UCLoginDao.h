#pragma once
// Sign-in by password: POST to the API address and "/tokens" (the token placeholder stays
// unbound and falls away).
//
// The address starts from the current API address itself: callers may still bind "BaseUrl",
// which then binds nothing (a bound value would be escaped as one path segment).

#include "usercenter/sdk/UCServiceDao.h"

class UCLoginDao : public UCServiceDao {
 public:
  static constexpr const char* kPath = "/tokens/${access_token}";
  UCLoginDao() : UCServiceDao(kPath) {}
  std::string className() const override { return "UCLoginDao"; }
};
