#pragma once
// The one line of text shown for a friend, group or official-account notice (an IM system
// message), chosen by its notice number from the names and group data in its body.

#include <cstdint>
#include <string>

class IMSSystemMessage;

class SystemMessageDisplayTextUtils {
 public:
  static constexpr const char* kGroupAgentId = "281474976720001";

  // Never fails: the body's "text" (or the empty text) when the number or its data give no other.
  static std::string displayTextForSystemMessage(const IMSSystemMessage& message);
  // A friend request (6), group invitation (24) or join request (21) once settled: how it ended
  // ("已通过", "已拒绝", or "已处理" when another hand or the service ended it); empty while open
  // and for any other notice.
  static std::string settledRequestMark(const IMSSystemMessage& message);
  static std::string getGroupTypeNameForType(std::int64_t type);
  static std::string getDescriptionFromRole(std::int64_t roleLevel);
  static bool isGroupAgent(const std::string& uid);
  static std::string getGroupAgentName();
  // How often "%@" occurs, counted left to right without overlap.
  static std::size_t countOfFormatStringForStr(const std::string& text);
};
