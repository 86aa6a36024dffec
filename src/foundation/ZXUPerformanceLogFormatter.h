#pragma once
// Lets only performance records (context 1) into the performance files, as their text alone.

#include "foundation/ZXULogMessage.h"

class ZXUPerformanceLogFormatter : public ZXULogFormatter {
 public:
  std::optional<std::string> formatLogMessage(const ZXULogMessage& message) override;
  void didAddToLogger() override { ++loggerCount_; }
  void willRemoveFromLogger() override { --loggerCount_; }
  int loggerCount() const { return loggerCount_; }

 private:
  int loggerCount_ = 0;
};
