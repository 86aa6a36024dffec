#pragma once
// The page-script module contract. A module is an object registered under an entry name
// ("sys", "Wendel", ...); the page calls its methods by origin name ("toast") through the bridge
// object "iOSInterface". A module protocol lists the methods a module offers, each of the form
// "<name>:param:", answered through the module's selector table with the call context
// (KQPNativeContext) as the caller and the parameter dictionary as the parameter.
//
// Only protocols adopted by the module's own class count, and of each only the required methods
// it declares itself (not those of protocols it builds on): a subclass that adopts nothing of
// its own passes the conformance check but exposes no methods.

#include <string>
#include <vector>

#include "platform/base/Object.h"

// A module protocol: its name, the protocols it builds on and the methods it declares itself.
struct KQPJSProtocol {
  std::string name;
  std::vector<std::string> requiredInstanceMethods;
  std::vector<std::string> optionalInstanceMethods;
  std::vector<const KQPJSProtocol*> conformsTo;
};

// The marker every module conforms to.
class KQPJSExport : public plat::Object {
 public:
  // The module protocols the class named by adoptingClassName() adopts, in declaration order.
  virtual std::vector<const KQPJSProtocol*> adoptedProtocols() const { return {}; }
  // The class whose adoptions adoptedProtocols() describes; a class that adopts protocols
  // answers its own name here, so the adoptions do not pass to subclasses of another name.
  virtual std::string adoptingClassName() const { return {}; }
};
