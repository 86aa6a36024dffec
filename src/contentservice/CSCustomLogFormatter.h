#pragma once
// The line of one exception record in the record log: the pretty-printed JSON of
//   {"log_header": "<date> <process>[<pid>:<thread>] [<LEVEL>] <function>:<line>",
//    "log_info": <the message parsed as JSON, or the message text>}
// followed by "|". Only messages of context 10001 with text give a line.

#include <optional>
#include <string>

#include "foundation/ZXULogMessage.h"

class CSCustomLogFormatter : public ZXULogFormatter {
 public:
  static constexpr int kRecordContext = 10001;

  std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override;
  void didAddToLogger() override { ++loggerCount_; }
  void willRemoveFromLogger() override { --loggerCount_; }
  int loggerCount() const { return loggerCount_; }

  // 1 "ERROR", 2 "WARN", 4 "INFO", 8 "DEBUG", every other flag (the record flag 32 too) "UPLoad".
  static const char* levelWord(std::uint64_t flag);

 private:
  int loggerCount_ = 0;
};
