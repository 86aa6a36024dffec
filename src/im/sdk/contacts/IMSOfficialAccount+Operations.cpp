#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"

#include <algorithm>
#include <charconv>

#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/IMSOfficialAccountsDao.h"

namespace {

void fail(const IMSOfficialAccountOperations::Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

// A number as it is, a decimal text as its number; anything else null.
plat::Value countOf(const plat::Value& value) {
  if (value.isNumber()) return value;
  if (!value.isString()) return {};
  const std::string& text = *value.asString();
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return {};
  return plat::Value(n);
}

// One button of a menu: a name, texts for what it does, and sub-buttons of the same form.
bool isMenuButton(const plat::Value& button, int depth) {
  using ims_answer::Kind;
  if (depth > 8 || !ims_answer::hasMembers(button, {{"name", Kind::Text},
                                                    {"type", Kind::Text, false},
                                                    {"key", Kind::Text, false},
                                                    {"url", Kind::Text, false},
                                                    {"sub_buttons", Kind::List, false}}))
    return false;
  return std::ranges::all_of(button["sub_buttons"].arrayItems(),
                             [depth](const plat::Value& sub) { return isMenuButton(sub, depth + 1); });
}

// The follow count (a number, or a text of one) and whether it may be shown.
const ims_answer::Declaration& followInfo() {
  using ims_answer::Kind;
  static const auto declared = ims_answer::object(
      "follow info", {{"follow_count", Kind::TextOrCount}, {"is_visible", Kind::Text, false}});
  return declared;
}

}  // namespace

const ims_answer::Declaration& IMSOfficialAccountOperations::menuAnswer() {
  static const auto declared = ims_answer::shape(
      "official account menu", [](const plat::Value& json, plat::Error*) { return isMenu(json); });
  return declared;
}

bool IMSOfficialAccountOperations::isMenu(const plat::Value& menu) {
  if (!menu.isDictionary()) return false;
  // An account without a menu has a document without buttons ("{}"): no menu, and an answer.
  if (!menu.contains("buttons")) return true;
  const plat::Value& buttons = menu["buttons"];
  return buttons.isArray() && std::ranges::all_of(buttons.arrayItems(), [](const plat::Value& button) {
           return isMenuButton(button, 0);
         });
}

const std::string& IMSOfficialAccountOperations::avatarUrl(IMSOfficialAccount& account) {
  if (account.uri.empty()) {
    static const std::string kNone;
    return kNone;
  }
  if (account.avatarUrl.empty())
    account.avatarUrl = IMSMyOfficialAccounts::getAvatarUrl(account.uri).value_or("");
  return account.avatarUrl;
}

void IMSOfficialAccountOperations::getOfficialAccountAvatar(
    IMSOfficialAccount& account, const std::function<void(const std::string& url)>& success,
    const Failure& failure) {
  const std::string& url = avatarUrl(account);
  if (url.empty()) return fail(failure, HTTPOperationHelper::errorWithCode(kErrorNoAvatar));
  if (success) success(url);
}

void IMSOfficialAccountOperations::getOfficialAccountMenus(
    const std::shared_ptr<IMSOfficialAccount>& account, const std::shared_ptr<IMSMyOfficialAccounts>& facade,
    std::function<void(const plat::Value& menu)> success, Failure failure) {
  if (account->status == IMSOfficialAccount::kStatusCancelled)
    return fail(failure, HTTPOperationHelper::errorWithCode(kErrorNoAccess));
  // A stored menu of another form (kept before its form was checked) is asked for again.
  if (!account->menu.empty()) {
    if (plat::Value stored = plat::Value::fromJSON(account->menu); isMenu(stored)) {
      if (success) success(stored);
      return;
    }
  }
  const std::string uid = facade ? facade->currentUri() : std::string();
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + std::to_string(account->pspId) + "/menus?" +
                                                      IMSOfficialAccountsDao::segment(uid));
  dao->getAsynchronous(
      plat::Value::dictionary(), menuAnswer(),
      [dao, account, weak = std::weak_ptr(facade), success = std::move(success)](const plat::Value& answer) {
        account->menu = answer.toJSON();
        if (const auto self = weak.lock()) self->updateOfficialAccountMenu(account->pspId, answer);
        if (success) success(answer);
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}

void IMSOfficialAccountOperations::getFollowInfo(
    const IMSOfficialAccount& account, std::function<void(const plat::Value& count, bool visible)> success,
    Failure failure) {
  if (account.type == IMSOfficialAccount::kTypeEnterprise)
    return fail(failure, HTTPOperationHelper::errorWithCode(kErrorNoFollowInfo));
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + std::to_string(account.pspId) + "/follow_counts");
  dao->getAsynchronous(
      plat::Value::dictionary(), followInfo(),
      [dao, success = std::move(success)](const plat::Value& answer) {
        const plat::Value& visible = answer["is_visible"];
        if (success)
          success(countOf(answer["follow_count"]), visible.isString() && *visible.asString() == "VISIBLE");
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}

void IMSOfficialAccountOperations::getOfficialAccountMessages(
    const IMSOfficialAccount& account, std::uint64_t messageId, std::uint32_t size,
    std::function<void(const plat::Value& items)> success, Failure failure) {
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + std::to_string(account.pspId) +
                                                      "/messages?message_id=${message_id}&$limit=${limit}");
  dao->getAsynchronous(
      plat::Value::dictionary({{"message_id", messageId}, {"limit", size}}), ims_answer::items(),
      [dao, success = std::move(success)](const plat::Value& answer) {
        if (success) success(answer["items"].isArray() ? answer["items"] : plat::Value::array());
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}
