#pragma once
// The forum's unread counter of the signed-in user as the message box reads it: GET
// "counters/unread" under the forum base address, through the forum request frame, timed as
// "论坛SDK-获取未读计数信息". Only "thread_num" is read (0 when missing or null); an answer
// that is not an object, or whose "thread_num" is not a number, fails.
//
// This stands in for the forum client's counter service until that one answers the request;
// the message box then asks ForumServiceManager's counterService instead.

#include <cstdint>
#include <functional>
#include <string>

#include "social/forum/sdk/ForumBaseService.h"

class MyMessageBoxForumCounter : public ForumBaseService {
 public:
  static constexpr const char* kTimeKey = "论坛SDK-获取未读计数信息";

  std::string className() const override { return "MyMessageBoxForumCounter"; }

  // Success receives `threadNum`, the unread replies to the user's posts.
  void getUnreadCounter(std::function<void(std::uint32_t threadNum)> success, forum::Failure failure) const;
};
