#pragma once
// The base of every component: its id and declared properties with typed getters, the
// life-cycle and sign-in hooks, the page entry points the "cmp" manager calls, the entry through
// which events reach its handlers, shortcuts to the container's triggers, its skin and texts.
//
// Handlers are found in the component's selector table. A handler registered as "foo" or "foo:"
// is the selector "foo:param:"; a name that already holds "param:" is used as it is. A handler
// takes the caller and the parameter dictionary and answers a value (null for nothing).
//
// "application" events reach a component through selectors named after the platform's
// application callbacks ("applicationDidEnterBackground:", "application:handleOpenURL:", ...):
// their parameter is the callback's argument list, and the two open-URL selectors answer a
// Boolean.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "container/KQPResourceProtocol.h"
#include "platform/base/Guarded.h"
#include "platform/base/Object.h"
#include "platform/base/SelectorTable.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"

class KQPPageUri;
class KQPPageWrapper;

class KQPComponentBase : public plat::Object {
 public:
  KQPComponentBase() = default;
  ~KQPComponentBase() override = default;

  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Properties.
  plat::Value getProperty(const std::string& name) const;
  // The declared value (null included), or the default when the name is absent.
  plat::Value getProperty(const std::string& name, const plat::Value& defaultValue) const;
  bool getPropertyBool(const std::string& name, bool defaultValue) const;
  long long getPropertyInt(const std::string& name, long long defaultValue) const;
  std::shared_ptr<KQPPageUri> getPropertyPageUri(const std::string& name,
                                                 std::shared_ptr<KQPPageUri> defaultValue) const;
  // A declared text of length above 0 names an image of the language folder.
  plat::Image getPropertyImage(const std::string& name, const plat::Image& defaultValue) const;
  // A declared value is read as a hex colour (nothing when it is not one).
  std::optional<plat::Color> getPropertyColor(const std::string& name,
                                              const std::optional<plat::Color>& defaultValue) const;

  std::string getId() const;
  void setId(const std::string& componentId);
  plat::Value json() const;
  void setJson(const plat::Value& json);
  std::string componentBaseId() const { return getId(); }
  void setComponentBaseId(const std::string& componentId) { setId(componentId); }

  // Pages: nothing here; a component with pages answers its own addresses.
  virtual void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri);
  virtual void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri,
                      KQPGoPageResult result);
  virtual std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri);

  // The entry of every handler call of the container: logs an error when the component has no
  // selector for the name, then answers receiveEvent(caller, methodName, param).
  plat::Value receiveEvent(const plat::Value& caller, const std::string& eventName,
                           const std::string& methodName, const plat::Value& param);
  // Calls the handler's selector; subclasses may answer registered names themselves and pass the
  // rest here. `methodName` is the name as registered.
  virtual plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                                   const plat::Value& param);
  // The handler rule.
  static std::string responeMethodNameWithMethodName(const std::string& methodName);

  // The events of this component that outside content (web pages, "event://" links in messages
  // and menus) may raise through KQPWendel::triggerOutsideEvent; none unless a component names
  // them. "application" events and sign-in and sign-out are never raised from outside, named
  // or not.
  virtual std::vector<std::string> outsideEvents() const { return {}; }

  // The container's triggers.
  void triggerEventAsync(const plat::Value& caller, const std::string& eventName, const plat::Value& param);
  plat::Value triggerEventSync(const plat::Value& caller, const std::string& eventName,
                               const plat::Value& param);

  // Hooks. beforeInitByAsync and afterInitByAsync run on the container's operation queue at any
  // moment relative to the others; onInit and afterInit on the main thread.
  virtual void beforeInitByAsync() {}
  virtual void onInit() {}
  virtual void afterInit() {}
  virtual void afterInitByAsync() {}
  virtual void logInEvent(const plat::Value& /*param*/) {}
  virtual void logOutEvent(const plat::Value& /*param*/) {}
  // Older names, called right after the two above.
  virtual void loginInEvent(const plat::Value& /*param*/) {}
  virtual void loginOutEvent(const plat::Value& /*param*/) {}

  static int getEnvironmnent();

  // Skin and texts of this component.
  plat::Image imageNamed(const std::string& key) const;
  std::optional<plat::Color> colorWithKey(const std::string& key) const;
  std::optional<std::string> localizedStringWithKey(const std::string& key) const;

 private:
  struct Fields {
    plat::Value json = plat::Value::dictionary();
    std::string componentBaseId;
  };
  plat::Guarded<Fields> fields_;
};
