#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"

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

}  // namespace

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
  if (!account->menu.empty()) {
    if (success) success(plat::Value::fromJSON(account->menu));
    return;
  }
  const std::string uid = facade ? facade->currentUri() : std::string();
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + std::to_string(account->pspId) + "/menus?" +
                                                      IMSOfficialAccountsDao::segment(uid));
  dao->getAsynchronous(
      plat::Value::dictionary(), ims_answer::object(),
      [dao, account, weak = std::weak_ptr(facade), success = std::move(success)](const plat::Value& answer) {
        if (!answer.isNull()) {
          account->menu = answer.toJSON();
          if (const auto self = weak.lock()) self->updateOfficialAccountMenu(account->pspId, answer);
        }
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
      plat::Value::dictionary(), ims_answer::object(),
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
