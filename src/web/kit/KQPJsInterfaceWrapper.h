#pragma once
// The method table of one module object: origin name -> method, built from the module
// protocols its own class adopts (the first protocol that declares a name wins). The module is
// held weakly.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "web/kit/KQPJsMethod.h"

class KQPJSExport;
class KQPNativeContext;

class KQPJsInterfaceWrapper {
 public:
  // Nothing when the object is not a module (logged at error level).
  static std::shared_ptr<KQPJsInterfaceWrapper> jsInterfaceWrapperWithTarget(
      const std::shared_ptr<plat::Object>& target);

  // Calls the method of that origin name with (context, parameter); an empty dictionary when the
  // name or the context is absent or the method cannot be called.
  plat::Value invokeMethod(const std::string& originMethod, const std::shared_ptr<KQPNativeContext>& context,
                           const plat::Value& param);
  bool canResponseMethod(const std::string& realMethod) const;
  void addMethod(const std::string& originMethod);
  void addRealMethod(const std::string& realMethod);
  std::vector<std::string> originMethods() const;
  const std::map<std::string, KQPJsMethod>& methodDictionary() const { return methodDictionary_; }
  std::shared_ptr<KQPJSExport> target() const { return target_.lock(); }

 private:
  std::map<std::string, KQPJsMethod> methodDictionary_;
  std::vector<std::string> order_;  // origin names in the order they were added
  std::weak_ptr<KQPJSExport> target_;
};
