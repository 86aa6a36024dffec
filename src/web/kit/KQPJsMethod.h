#pragma once
// One exposed method of a module: the name the page uses ("goPage") and the native selector
// ("goPage:param:"). Setting either derives the other.

#include <string>

class KQPJsMethod {
 public:
  static constexpr const char* kParamSuffix = ":param:";

  static KQPJsMethod methodWithOriginMethod(const std::string& origin);
  static KQPJsMethod methodWithRealMethod(const std::string& real);
  // The origin name with ":param:" appended, unless it already holds ":param:".
  static std::string realMethodWithOriginMethod(const std::string& origin);
  // The native name with every ":param:" removed.
  static std::string originMethodWithRealMethod(const std::string& real);

  const std::string& originMethod() const { return originMethod_; }
  const std::string& realMethod() const { return realMethod_; }
  void setOriginMethod(const std::string& origin);
  void setRealMethod(const std::string& real);

 private:
  std::string originMethod_;
  std::string realMethod_;
};
