/*
 * Gives page scripts sign-in and user lookups through UCManager. Each method takes its context
 * from the caller, lets fromTrustedPage check the page before any parameter is read, and answers
 * through that context. login answers from its callbacks, getUserById from a block on the main
 * queue, and getCurrentUser before it returns. login and getCurrentUser share one conversion of
 * the signed-in user.
 */
#include "components/main/component/KQPUCJSBridge.h"

#include <charconv>

#include "components/main/component/KQPJSInputHelper.h"
#include "platform/base/DateFormatter.h"
#include "platform/dispatch/DispatchQueue.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCRole.h"
#include "usercenter/sdk/UCUser.h"
#include "web/kit/KQPBridge.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebTrust.h"

using plat::Value;

const KQPJSProtocol KQPUCJSInterface{
    "KQPUCJSInterface",
    {"getUserById:param:", "getCurrentUser:param:", "getCurrentUserId:param:", "isGuest:param:",
     "login:param:", "logout:param:", "getSubNodeAmount:param:", "getSubOrgNodes:param:"},
    {},
    {}};

namespace {

// Only string values count, so a uid sent as the number 123 reads as absent and is refused; it has
// to arrive as "123".
std::optional<std::string> text(const Value& param, const char* key) {
  const Value& value = param[key];
  if (!value.isString()) return std::nullopt;
  return value.stringValue();
}

}  // namespace

const plat::SelectorTable& KQPUCJSBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPUCJSBridge>(
      nullptr, {{"login:param:", &KQPUCJSBridge::login},
                {"getUserById:param:", &KQPUCJSBridge::getUserById},
                {"getCurrentUser:param:", &KQPUCJSBridge::getCurrentUser}});
  return table;
}

// Answers the refusal itself, so callers just return. They must test the context for null first,
// as it is used unchecked here. A context without a web view is refused too.
bool KQPUCJSBridge::fromTrustedPage(const std::shared_ptr<KQPNativeContext>& context) {
  const auto webView = context->webView();
  if (webView && KQPWebTrust::isTrustedURL(webView->getCachedUrl())) return true;
  context->handleFailWithMessage("permission denied", "the page is not trusted");
  return false;
}

Value KQPUCJSBridge::JSONDictionaryFromCurrentUser(const UCCurrentUser& current,
                                                   const std::shared_ptr<KQPNativeContext>& context) {
  Value out = Value::dictionary();
  if (const auto user = current.user()) {
    const Value json = KQPJSInputHelper::JSONDictionaryFromModel(user->JSONDictionary(), context);
    // Null tells the caller that the failure has already been answered and that it must not answer
    // again.
    if (json.isNull()) return {};
    out.set("user", json);
  }
  if (const auto time = current.loginTime())
    out.set("loginTime", plat::DateFormatter(kLoginTimeFormat).stringFromDate(*time));
  const auto roles = current.rolesArr();
  if (!roles.empty()) {
    Value array = Value::array();
    for (const auto& role : roles) {
      // Roles that are null or give no dictionary are skipped, so "roleArr" can be shorter than
      // the list or even empty; with no roles at all the key is absent.
      if (!role) continue;
      const Value json = role->JSONDictionary();
      if (json.isDictionary()) array.push_back(json);
    }
    out.set("roleArr", array);
  }
  return out;
}

Value KQPUCJSBridge::login(const Value& caller, const Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context || !fromTrustedPage(context)) return {};
  // Both callbacks share ownership of the context, so they can still answer after this method has
  // returned.
  UCManager::login(
      text(param, "loginName"), text(param, "password"), text(param, "orgName"),
      [context](const std::shared_ptr<UCCurrentUser>& user) {
        // A success without a user object is answered as an empty dictionary, not as a failure.
        const Value json = user ? JSONDictionaryFromCurrentUser(*user, context) : Value::dictionary();
        if (json.isNull()) return;
        // "returnMessage" carries the dictionary as JSON text, which the page has to parse.
        context->handleSuccessResult(Value::dictionary({{"returnMessage", json.toJSON()}}));
      },
      [context](const plat::Error& error) {
        context->handleFailWithMessage(error.localizedDescription(), "");
      });
  return {};
}

Value KQPUCJSBridge::getUserById(const Value& caller, const Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context || !fromTrustedPage(context)) return {};
  const auto uidText = text(param, "uid");
  std::uint64_t uid = 0;
  // A missing uid fails this test too, which is why uidText can be dereferenced below.
  if (!KQPJSInputHelper::isDigital(uidText)) {
    KQPJSInputHelper::handleFailureWithContext(context, "uid", 0);
    return {};
  }
  // Empty text passes the digit test, skips the parse and leaves uid at 0.
  if (!uidText->empty()) {
    // A value past the id range is no id either.
    const auto [end, ec] = std::from_chars(uidText->data(), uidText->data() + uidText->size(), uid);
    // The largest 64-bit value, 18446744073709551615, still parses; one more sets ec and is
    // refused like a non-number.
    if (ec != std::errc() || end != uidText->data() + uidText->size()) {
      KQPJSInputHelper::handleFailureWithContext(context, "uid", 0);
      return {};
    }
  }
  const Value force = param["force"];
  // The cache is used unless "force" is present and true.
  const bool usingCache = force.isNull() || !force.boolValue();
  plat::Error error;
  // The lookup runs on the calling thread; only the answer moves to the main queue, with user and
  // error copied because these locals are gone by then.
  const auto user = UCManager::getUserByID(uid, text(param, "relam"), usingCache, &error);
  plat::DispatchQueue::main()->async([context, user, error] {
    if (!user) {
      context->handleFailWithMessage(error.localizedDescription(), "");
      return;
    }
    context->handleSuccessResult(user->dictionaryValue());
  });
  return {};
}

Value KQPUCJSBridge::getCurrentUser(const Value& caller, const Value&) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context || !fromTrustedPage(context)) return {};
  const auto current = UCManager::getCurrentUser();
  if (!current) return context->handleFailWithMessage(kNoCurrentUserMessage, "");
  const Value json = JSONDictionaryFromCurrentUser(*current, context);
  if (json.isNull()) return {};
  return context->handleSuccessResult(Value::dictionary({{"returnMessage", json.toJSON()}}));
}
