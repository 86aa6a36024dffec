#pragma once
// The page-script module "UC" of the main component (registered only when asked; the user-centre
// component offers its own at start-up): sign-in, the signed-in user and users by id, answered
// from the user centre.
//
// The answers carry the user, the sign-in time and the roles, never the session's token or MAC
// key. A password and user records are matters of trusted pages only (the app's own pages and
// the trusted https hosts): any other page gets the failure answer.

#include <memory>
#include <string>

#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"

class KQPNativeContext;
class UCCurrentUser;

// getUserById, getCurrentUser, getCurrentUserId, isGuest, login, logout, getSubNodeAmount,
// getSubOrgNodes (the first two and login are answered).
extern const KQPJSProtocol KQPUCJSInterface;

class KQPUCJSBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "UC";
  static constexpr const char* kLoginTimeFormat = "yyyy-MM-dd'T'HH:mm:ss.SSSZ";
  static constexpr const char* kNoCurrentUserMessage = "Current User 为 nil";

  std::string className() const override { return "KQPUCJSBridge"; }
  std::string adoptingClassName() const override { return "KQPUCJSBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override { return {&KQPUCJSInterface}; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // {"loginName", "password", "orgName"} -> {"returnMessage": current-user JSON text}.
  plat::Value login(const plat::Value& context, const plat::Value& param);
  // {"uid" (digits), "relam", "force"} -> the user's properties; answered on the main queue.
  plat::Value getUserById(const plat::Value& context, const plat::Value& param);
  // -> {"returnMessage": current-user JSON text}; also returned.
  plat::Value getCurrentUser(const plat::Value& context, const plat::Value& param);

  // {"user", "loginTime", "roleArr"} (each only when there is one); null after a conversion
  // failure, which is answered through the context.
  static plat::Value JSONDictionaryFromCurrentUser(const UCCurrentUser& user,
                                                   const std::shared_ptr<KQPNativeContext>& context);

 private:
  static bool fromTrustedPage(const std::shared_ptr<KQPNativeContext>& context);
};
