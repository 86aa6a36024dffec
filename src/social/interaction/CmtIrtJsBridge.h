#pragma once
// The page-script module "social.interaction": pages comment on objects, delete comments, read
// comment pages and read object counters through the client manager's services. Every method
// answers nothing at once and later, once, through the call's context: success with
// {"result": the JSON text of the result} or fail with {"message": the JSON text of the
// server's error body, or the error's description}. A parameter of the wrong kind (a text for a
// number, no array of ids) is answered with a message at once and sends nothing.
//
// The answer holds the context, not the module: a module replaced by a later registration still
// answers the calls it started. Only trusted pages reach the module (KQPTrustedAccessControl).

#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

class KQPNativeContext;

// createComment, deleteComment, getCommentList, getObjectCounterList
extern const KQPJSProtocol CmtIrtJsInterface;

class CmtIrtJsBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "social.interaction";

  std::string className() const override { return "CmtIrtJsBridge"; }
  std::string adoptingClassName() const override { return "CmtIrtJsBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&CmtIrtJsInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // The parameters of the container event that registers a new module under kName.
  static plat::Value registrationParams();

  plat::Value createComment(const plat::Value& caller, const plat::Value& param);
  plat::Value deleteComment(const plat::Value& caller, const plat::Value& param);
  plat::Value getCommentList(const plat::Value& caller, const plat::Value& param);
  plat::Value getObjectCounterList(const plat::Value& caller, const plat::Value& param);

  // {"message": ...} for an error.
  static plat::Value failureDictionary(const plat::Error& error);
};
