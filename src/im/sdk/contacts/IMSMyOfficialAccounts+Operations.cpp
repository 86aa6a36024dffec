// The official-account facade's operations on the official-account service.

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/contacts/IMSOfficialAccountsDao.h"
#include "platform/base/ExactNumber.h"
#include "platform/net/URLError.h"

namespace {

using Failure = IMSMyOfficialAccounts::Failure;

// Callers may leave the failure callback empty, so the asynchronous operations here report errors
// through this check instead of calling it directly.
void fail(const Failure& failure, const plat::Error& error) {
  if (failure) failure(error);
}

std::string decimal(std::uint64_t n) {
  return std::to_string(n);
}

// The error of an answer that is not of the shape asked for.
plat::Error badAnswer() {
  return plat::makeURLError(plat::kURLErrorBadServerResponse, "",
                            "the answer is not of the official accounts' shape");
}

// The accounts of "items"; nothing when the answer holds no list of accounts (an empty body,
// null, another root, an element that is no account): that is no answer, never "no accounts".
std::optional<std::vector<IMSOfficialAccount>> accountsOf(const plat::Value& answer) {
  // An empty "items" list passes this test and ends as an empty vector. Callers must keep that
  // apart from nullopt: the first means the service found nothing, the second that its answer
  // cannot be used.
  if (!answer.isDictionary() || !answer["items"].isArray()) return std::nullopt;
  std::vector<IMSOfficialAccount> accounts;
  for (const auto& item : answer["items"].arrayItems()) {
    auto account = IMSOfficialAccount::fromJSON(item);
    // One unreadable element rejects the whole list. With three items of which the second does not
    // map, the caller gets nullopt and not two accounts, so a partial list is never taken for a
    // complete one.
    if (!account) return std::nullopt;
    accounts.push_back(std::move(*account));
  }
  return accounts;
}

// An account the lists can hold: one with its id.
bool namesAnAccount(const IMSOfficialAccount& account) {
  return account.pspId != 0;
}

// The shape expected from both follow and collect, which answer with the account itself.
// namesAnAccount is the extra condition on the record, and an id of 0 does not meet it.
const ims_answer::Declaration& anAccount() {
  return ims_answer::record<IMSOfficialAccount, namesAnAccount>("IMSOfficialAccount");
}

const ims_answer::Declaration& accounts() {
  return ims_answer::page<IMSOfficialAccount>("IMSOfficialAccount page");
}

// The answer of a follow or collect taken back: {"oa_id": n}, the id a whole number.
const ims_answer::Declaration& anAccountId() {
  // Built once on the first call and kept until the program ends, so the returned reference stays
  // valid however long a request uses it.
  static const auto declared =
      ims_answer::shape("official account id", [](const plat::Value& json, plat::Error*) {
        // The callbacks of unsubscribeOfficialAccount and unCollectOfficialAccount read the id
        // with the same conversion. If the accepted type changes here, it has to change there too.
        return plat::exactly<std::uint64_t>(json["oa_id"]).has_value();
      });
  return declared;
}

// A full page always reports more.
bool isMore(std::size_t returned, std::uint32_t size) {
  // With a size of 20, 20 returned accounts report more and 19 do not. When the last page happens
  // to be exactly full, the caller is told of more and the next page comes back empty. A size of 0
  // reports more for any count.
  return returned >= size;
}

}  // namespace

// Follows the account on the service first and changes the local list only from the record in the
// answer, so a failed request leaves the list as it was.
void IMSMyOfficialAccounts::subscribeOfficialAccount(std::uint64_t pspId, AccountSuccess success,
                                                     Failure failure) {
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + decimal(pspId) + "/follows");
  // This function returns before the answer arrives, so both callbacks share ownership of the dao
  // to keep it alive. The facade is held weakly instead: a pending request does not prolong its
  // life, and if it is gone by then the local change is skipped while success is still called.
  dao->postAsynchronous(
      plat::Value(), plat::Value::dictionary(), anAccount(),
      [dao, weak = weak_from_this(), success = std::move(success)](const plat::Value& answer) {
        const auto account = IMSOfficialAccount::fromJSON(answer);
        if (!account) ZXU_LOG_ERROR("follow answer is no official account");
        const auto self = weak.lock();
        if (self && account) self->addOfficialAccount(*account);
        // Success takes an optional. An answer that does not map to an account is logged, changes
        // nothing locally and arrives here as an empty value.
        if (success) success(account);
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}

void IMSMyOfficialAccounts::unsubscribeOfficialAccount(std::uint64_t pspId, IdSuccess success,
                                                       Failure failure) {
  // The follow to delete is addressed by two parts, the account's id and the current user's uri,
  // while creating one needs only the account's id in the path.
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + decimal(pspId) + "/follows/" +
                                                      IMSOfficialAccountsDao::segment(currentUri_));
  // Both callbacks can report an error, the first for an answer without a usable id, so `failure`
  // is copied into each. Moving it into one would leave the other with nothing to call.
  dao->deleteAsynchronous(
      plat::Value::dictionary(), anAccountId(),
      [dao, weak = weak_from_this(), success = std::move(success), failure](const plat::Value& answer) {
        const auto id = plat::exactly<std::uint64_t>(answer["oa_id"]);
        if (!id) return fail(failure, badAnswer());
        const std::uint64_t removed = *id;
        // The id the service confirms is the one removed, not the one that was asked for. The
        // local list changes before success runs, so a caller that reads the list in its callback
        // no longer finds the account.
        if (const auto self = weak.lock()) self->removeOfficialAccountById(removed);
        if (success) success(removed);
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

void IMSMyOfficialAccounts::collectOfficialAccount(std::uint64_t pspId, AccountSuccess success,
                                                   Failure failure) {
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + decimal(pspId) + "/collects");
  dao->postAsynchronous(
      plat::Value(), plat::Value::dictionary(), anAccount(),
      [dao, weak = weak_from_this(), success = std::move(success)](const plat::Value& answer) {
        const auto account = IMSOfficialAccount::fromJSON(answer);
        const auto self = weak.lock();
        // updateOfficialAccount replaces a held account and ignores an unknown one, so collecting
        // an account that is not in the list does not add it. Following does, through
        // addOfficialAccount.
        if (self && account) self->updateOfficialAccount(*account);
        if (success) success(account);
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}

// Deletes the collect on the service, then applies the change locally through the overload that
// takes only an id. The work moves from the answer's callback to a low-priority queue and ends on
// the main queue.
void IMSMyOfficialAccounts::unCollectOfficialAccount(std::uint64_t pspId, IdSuccess success,
                                                     Failure failure) {
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + decimal(pspId) + "/collects/" +
                                                      IMSOfficialAccountsDao::segment(currentUri_));
  dao->deleteAsynchronous(
      plat::Value::dictionary(), anAccountId(),
      [dao, weak = weak_from_this(), success = std::move(success), failure](const plat::Value& answer) {
        const auto id = plat::exactly<std::uint64_t>(answer["oa_id"]);
        if (!id) return fail(failure, badAnswer());
        const std::uint64_t changed = *id;
        // The local change may fetch an account not held: keep that off the main queue.
        plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([weak, changed, success] {
          if (const auto self = weak.lock()) self->unCollectOfficialAccount(changed);
          // Queued from inside the background block, after the local change has returned, so
          // success sees the list already updated. It runs on the main queue even when the facade
          // no longer exists.
          plat::DispatchQueue::main()->async([changed, success] {
            if (success) success(changed);
          });
        });
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

namespace {

// The keys must match the ${...} names in kSearchPath. A start of 20 and a size of 10 for "news"
// give keyword "news", offset 20 and limit 10. The asynchronous and the blocking search share
// both, so they send the same query.
plat::Value searchParams(const std::string& keyword, std::uint32_t start, std::uint32_t size) {
  return plat::Value::dictionary({{"keyword", keyword}, {"offset", start}, {"limit", size}});
}

constexpr const char* kSearchPath = "?keyword=${keyword}&$offset=${offset}&$limit=${limit}";

}  // namespace

void IMSMyOfficialAccounts::searchPublicSrvByKeyword(const std::string& keyword, std::uint32_t start,
                                                     std::uint32_t size, PageSuccess success,
                                                     Failure failure) {
  auto dao = std::make_shared<IMSOfficialAccountsDao>(kSearchPath);
  dao->getAsynchronous(
      searchParams(keyword, start, size), accounts(),
      [dao, size, success = std::move(success), failure](const plat::Value& answer) {
        const auto accounts = accountsOf(answer);
        if (!accounts) return fail(failure, badAnswer());
        // The page test counts the raw items. Since accountsOf keeps all elements or none, that
        // count equals the number of accounts handed over.
        if (success) success(*accounts, isMore(answer["items"].size(), size));
      },
      [dao, failure](const plat::Error& error) { fail(failure, error); });
}

// Fetches one page and blocks the calling thread until the answer is there, so it belongs on a
// background queue. On failure it returns nullopt, sets `error` and leaves `more` untouched, which
// means callers have to initialise `more` themselves.
std::optional<std::vector<IMSOfficialAccount>> IMSMyOfficialAccounts::syncPage(const std::string& path,
                                                                               const plat::Value& params,
                                                                               std::uint32_t size, bool* more,
                                                                               plat::Error* error) {
  IMSOfficialAccountsDao dao(path);
  plat::Error failed;
  const plat::Value answer = dao.get(params, accounts(), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  // From here on the local variable hides the function accounts(), so the request that needs the
  // function's shape has to come before it.
  auto accounts = accountsOf(answer);
  if (!accounts) {
    plat::setError(error, badAnswer());
    return std::nullopt;
  }
  if (more) *more = isMore(answer["items"].size(), size);
  return accounts;
}

std::optional<std::vector<IMSOfficialAccount>> IMSMyOfficialAccounts::syncSearchPublicSrcByKeyword(
    const std::string& keyword, std::uint32_t start, std::uint32_t size, bool* more, plat::Error* error) {
  return syncPage(kSearchPath, searchParams(keyword, start, size), size, more, error);
}

// Asks for several accounts by id in one blocking request. The ids travel in the body as
// {"oa_ids": [...]}. Nothing is stored: callers decide whether to add or update the result. An
// empty vector still sends a request, with an empty list.
std::optional<std::vector<IMSOfficialAccount>> IMSMyOfficialAccounts::getOfficialAccountSync(
    const std::vector<std::uint64_t>& ids, plat::Error* error) {
  plat::Value list = plat::Value::array();
  for (const std::uint64_t id : ids)
    list.push_back(id);
  IMSOfficialAccountsDao dao("/actions/query");
  plat::Error failed;
  const plat::Value answer =
      dao.post(plat::Value::dictionary({{"oa_ids", list}}), plat::Value::dictionary(), accounts(), &failed);
  if (failed) {
    ZXU_LOG_ERROR("{}", failed.localizedDescription());
    plat::setError(error, failed);
    return std::nullopt;
  }
  auto accounts = accountsOf(answer);
  if (!accounts) plat::setError(error, badAnswer());
  return accounts;
}

void IMSMyOfficialAccounts::getOfficialAccounts(const std::vector<std::uint64_t>& ids, ListSuccess success,
                                                Failure failure) {
  // The strong reference from shared_from_this() keeps the facade alive until the background work
  // is done. It also requires that the facade is owned by a shared_ptr; otherwise the call throws
  // std::bad_weak_ptr.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)
      ->async([self = shared_from_this(), ids, success = std::move(success), failure = std::move(failure)] {
        plat::Error error;
        auto accounts = self->getOfficialAccountSync(ids, &error);
        // Only accounts already in the list are refreshed; others that were fetched go to the
        // caller without being added. This happens before the callback is queued, so the callback
        // finds the list up to date.
        if (accounts && !accounts->empty()) self->updateOfficialAccounts(*accounts);
        plat::DispatchQueue::main()->async([accounts = std::move(accounts), error, success, failure] {
          if (!accounts) return fail(failure, error);
          // Finding none of the ids counts as a failure with kErrorNoAccount. Finding some does
          // not: asking for two ids and getting one account back calls success with that one.
          if (accounts->empty()) return fail(failure, HTTPOperationHelper::errorWithCode(kErrorNoAccount));
          if (success) success(*accounts);
        });
      });
}

void IMSMyOfficialAccounts::getOfficialAccountMessages(std::uint64_t pspId, std::uint64_t messageId,
                                                       std::uint32_t size,
                                                       std::function<void(const plat::Value& items)> success,
                                                       Failure failure) {
  // The account's id is written into the path directly, while msg_id and limit stay placeholders
  // whose names match the keys of the parameters below.
  auto dao = std::make_shared<IMSOfficialAccountsDao>("/" + decimal(pspId) +
                                                      "/msgs?msg_id=${msg_id}&$limit=${limit}");
  dao->getAsynchronous(
      plat::Value::dictionary({{"msg_id", messageId}, {"limit", size}}), ims_answer::items(),
      [dao, success = std::move(success)](const plat::Value& answer) {
        // The messages are passed on as raw JSON values. The callback can rely on getting an
        // array, since anything else under "items" is replaced by an empty one.
        if (success) success(answer["items"].isArray() ? answer["items"] : plat::Value::array());
      },
      [dao, failure = std::move(failure)](const plat::Error& error) { fail(failure, error); });
}

void IMSMyOfficialAccounts::getProposeOfficialAccounts(std::uint32_t offset, std::uint32_t size,
                                                       PageSuccess success, Failure failure) {
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)
      ->async([self = shared_from_this(), offset, size, success = std::move(success),
               failure = std::move(failure)] {
        plat::Error error;
        // syncPage writes this only when it succeeds, so it needs a value of its own for the
        // failure path, where it is captured as well.
        bool more = false;
        auto accounts = self->syncPage("/recommends?$offset=${offset}&$limit=${limit}",
                                       plat::Value::dictionary({{"offset", offset}, {"limit", size}}), size,
                                       &more, &error);
        plat::DispatchQueue::main()->async([accounts = std::move(accounts), more, error, success, failure] {
          if (!accounts) return fail(failure, error);
          if (success) success(*accounts, more);
        });
      });
}

// Blocks on a request, so it should not be called on the main queue. A false result means either
// "not subscribed" or "could not be found out"; the error itself is not passed on.
bool IMSMyOfficialAccounts::getOfficialAccountIsSuscribe(std::uint64_t pspId) {
  IMSOfficialAccountsDao dao("/" + decimal(pspId) + "/actions/subscribed");
  plat::Error error;
  static const auto declared = ims_answer::object("subscription", {{"subscribed", ims_answer::Kind::Flag}});
  const plat::Value answer = dao.get(plat::Value::dictionary(), declared, &error);
  if (error) return false;
  const plat::Value& subscribed = answer["subscribed"];
  // The flag may come as a boolean, a number or a string, and boolValue() decides its meaning.
  // Null, a missing key, a list or a dictionary count as not subscribed.
  return (subscribed.isBool() || subscribed.isNumber() || subscribed.isString()) && subscribed.boolValue();
}
