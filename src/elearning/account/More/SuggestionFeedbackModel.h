#pragma once
// Sends one feedback record to the e-learning main service: POST "v1/<project>/feedback" with the
// record as its JSON body ({"content": ..., "contact": {"plain": ...}}), signed like every call of
// the module. The answer is only read for its verdict; `finished` hears the outcome once, on the
// main thread: no error on success, the routine's code and message otherwise (cancelled too).

#include <functional>
#include <optional>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class SuggestionFeedbackModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SuggestionFeedbackRespone";
  static constexpr const char* kErrorDomain = "SuggestionFeedback";
  using Finished = std::function<void(const std::optional<plat::Error>& error)>;

  std::string modelClassName() const override { return "SuggestionFeedbackModel"; }
  void load() override;
  void ApiRoutine(appfw::Message& message) override;

  void send(const plat::Value& record, Finished finished);

  static void registerResponseClass();

 private:
  Finished finished_;
};
