#pragma once
// IM tool service:
// "/conversations/policies/nodisturb?update_time=${update_time}&$offset=${offset}&$limit=${limit}", the
// do-not-disturb settings of the user's conversations.

#include <string>

#include "im/sdk/contacts/IMSRestDao.h"

class IMSConversationsNodisturbListDao : public IMSRestDao {
 public:
  static constexpr const char* kTemplate =
      "/conversations/policies/nodisturb?update_time=${update_time}&$offset=${offset}&$limit=${limit}";
  std::string className() const override { return "IMSConversationsNodisturbListDao"; }
  std::string resourceURI() const override;
};
