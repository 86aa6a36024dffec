#pragma once
// Chat and recent-list time texts of a date, the order of message lists, and the chat page's row
// list: a time-stamp text before the first message and after every gap of more than 60 seconds,
// and time-line rows for older weeks, months and years. Calendar fields come from the device's
// time zone; "now" is the platform clock's.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/base/Value.h"

// NSDate(IM).
std::string chatTimeStamp(plat::Date date);
std::string recentTime(plat::Date date);

class IMTimeLine {
 public:
  // Calendar units as the platform numbers them.
  static constexpr long kUnitWeekOfMonth = 4096;
  static constexpr long kUnitMonth = 8;
  static constexpr long kUnitYear = 4;

  static std::shared_ptr<IMTimeLine> timeLineWith(long count, long unit);
  std::string description() const;

  // Empty for a row of an unknown unit.
  std::optional<std::string> content;
  std::optional<std::string> key;
};

// One row of the chat page: a time-stamp text, a message or a time-line row.
using IMChatRow = std::variant<std::string, IMSMessage::Ptr, std::shared_ptr<IMTimeLine>>;
using IMChatRows = std::vector<IMChatRow>;

// The seconds since 1970 of a message's time (its upper 32 bits).
inline std::uint64_t messageSeconds(const IMSMessage& message) {
  return message.time >> 32;
}

// NSMutableArray(Message) sortMessages: newest first by the whole time value.
void sortMessages(std::vector<IMSMessage::Ptr>& messages);

// IMSMessage(Util).
IMChatRows splitChatArray(const std::vector<IMSMessage::Ptr>& newestFirst);
IMChatRows splitChatArrayWithNewTimeline(const std::vector<IMSMessage::Ptr>& newestFirst);
IMChatRows addTimeLine(const IMChatRows& rows);
// Puts the earlier rows in front of `current`, leaving out their time-line rows whose period
// `current` already marks; answers `current`.
IMChatRows& reduceRepeatTimeLine(IMChatRows& current, const IMChatRows& earlier);
