#pragma once
// The page-script module "UC": getMACContent answers the signed-in user's MAC "Authorization"
// value for a URL and an HTTP method, so a page of ours can sign its own requests to the user
// centre.
//
// The value is a credential. It is answered only to trusted documents (KQPWebTrust: the app's
// own pages and the trusted https hosts) and only for URLs on a host the signer signs for (the
// user centre's service hosts); anything else is refused with the failure answer and a log line
// that names neither the URL's query nor the value.

#include <set>
#include <string>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

// getMACContent
extern const KQPJSProtocol UCComponentJsInterface;

class UCComponentJsBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "UC";

  UCComponentJsBridge();
  std::string className() const override { return "UCComponentJsBridge"; }
  std::string adoptingClassName() const override { return "UCComponentJsBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&UCComponentJsInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // Compared exactly: "get" is not "GET".
  const std::set<std::string>& allowMethod() const { return allowMethod_; }

  // "getMACContent:param:": {"url", "method"} -> {"returnMessage": value, "result": true}, or the
  // failure answer.
  plat::Value getMACContent(const plat::Value& context, const plat::Value& param);

 private:
  std::set<std::string> allowMethod_;
};
