#pragma once
// A chat message row as list answers carry it, and the text of such answers.

#include <memory>
#include <string>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Object.h"

struct BenchMessage : plat::Object {
  long long id = 0;
  std::string conversationId;
  std::string sender;
  std::string senderName;
  std::string text;
  long long time = 0;
  bool unread = false;
  long long type = 0;
  std::string avatar;

  std::string className() const override { return "BenchMessage"; }
  // Read through its field table: a member of the wrong type fails the whole record.
  static std::shared_ptr<BenchMessage> fromJSONDictionary(const plat::Value& json, plat::Error* error);
};

AnswerDeclaration benchMessageClass();

// One message row, about 240 bytes.
std::string benchMessageJSON(int index);
// {"items": [<rows> message rows], "count": <rows>}.
std::string benchMessageListJSON(int rows);
