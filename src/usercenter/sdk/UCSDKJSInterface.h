#pragma once
// What the user centre offers page scripts (the object pages get as "UCManager"): the signed-in
// user's fields and the MAC "Authorization" value for a request to one of the service hosts.
// Page scripts reach it only through the web kit's script objects, which answer trusted
// documents alone; tokens themselves never cross into a page.
//
// Script view (selector table): "getCurrentLoginInfo" and "getAuthorizationHeaderWithURL:httpMethod:"
// ([url, method]); null for nothing.

#include "platform/base/Object.h"
#include "platform/base/SelectorTable.h"

class UCSDKJSInterface : public plat::Object {
 public:
  std::string className() const override { return "UCSDKJSInterface"; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

 private:
  plat::Value scriptCurrentLoginInfo(const plat::Value& caller, const plat::Value& arguments);
  plat::Value scriptAuthorizationHeader(const plat::Value& caller, const plat::Value& arguments);
};
