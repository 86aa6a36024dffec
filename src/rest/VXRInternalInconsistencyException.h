#pragma once
// What a hook that a subclass must override raises when it is not: a programming fault, with
// the reason "必须在子类中重写该方法：<operation>".

#include <stdexcept>
#include <string>
#include <string_view>

class VXRInternalInconsistencyException : public std::logic_error {
 public:
  static constexpr const char* kName = "NSInternalInconsistencyException";

  explicit VXRInternalInconsistencyException(std::string_view operation)
      : std::logic_error(reasonFor(operation)) {}
  static std::string reasonFor(std::string_view operation) {
    return "必须在子类中重写该方法：" + std::string(operation);
  }
};
