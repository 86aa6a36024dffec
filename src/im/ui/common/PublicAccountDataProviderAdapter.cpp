/*
 * Sits between the public-account pages and the SDK facade. An operation takes the id out of the
 * info, sends the request and, on the answer, wraps the accounts, calls the caller's block and
 * tells the registered clients through the notify center. Server notices enter by
 * onMessageReceived and reach the same clients by the same notify call. Pending requests hold the
 * adapter weakly: when it is gone the caller still gets its answer, while clients hear nothing.
 * The shared instance has to be owned by a shared_ptr before it registers as an observer.
 */
#include "im/ui/common/PublicAccountDataProviderAdapter.h"

#include <charconv>
#include <mutex>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/common/PublicAccountInfoAdapter.h"
#include "im/ui/common/PublicAccountSDK.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

using Client = IPublicAccountDataProviderClient;

// Guards the slot below and nothing else; the adapter's own calls are not made under it.
std::mutex& sharedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Read or change the slot only with sharedMutex held, as sharedInstance and resetSharedForTesting
// do.
std::shared_ptr<PublicAccountDataProviderAdapter>& sharedSlot() {
  static std::shared_ptr<PublicAccountDataProviderAdapter> adapter;
  return adapter;
}

// Runs at once on the main thread, else queued to it.
void onMain(std::function<void()> work) {
  // On the main thread the work runs inside the current call, so a caller's failure block can fire
  // before the method it called has returned.
  if (plat::isMainThread())
    work();
  else
    plat::dispatchMainAsync(std::move(work));
}

std::vector<IPublicAccountInfoPtr> convert(const std::vector<IMSOfficialAccount>& accounts) {
  std::vector<IPublicAccountInfoPtr> infos;
  infos.reserve(accounts.size());
  for (const auto& account : accounts)
    infos.push_back(PublicAccountInfoAdapter::initWithOfficialAccount(account));
  return infos;
}

plat::Error notReady() {
  return HTTPOperationHelper::errorWithCode(IMSMyOfficialAccounts::kErrorNotInitialised);
}

// The caller learns at once, on the main thread, that nothing was sent.
void failNotReady(const IPublicAccountDataProvider::Failure& failure) {
  // The block is captured by copy because queued work can outlive the reference passed in.
  onMain([failure] {
    if (failure) failure(notReady());
  });
}

// An info without an account names nothing to send.
void failNoAccount(const IPublicAccountDataProvider::Failure& failure) {
  onMain([failure] {
    if (failure) failure(HTTPOperationHelper::errorWithCode(IMSMyOfficialAccounts::kErrorNoAccount));
  });
}

// A null info and an info without an id look the same to callers: no value.
std::optional<std::uint64_t> idOf(const IPublicAccountInfoPtr& info) {
  return info ? info->publicId() : std::nullopt;
}

// Ids are unsigned 64-bit: a decimal text is read exactly (not through a double).
std::optional<std::uint64_t> numberIn(const plat::Value& dictionary, std::string_view key) {
  if (const std::string* text = dictionary[key].asString()) {
    std::uint64_t id = 0;
    const auto* end = text->data() + text->size();
    const auto [last, status] = std::from_chars(text->data(), end, id);
    // The whole text must be digits that fit in 64 bits. "123" gives 123; "12a" stops before the
    // end, "" and "-5" hold nothing to read, and 18446744073709551616 is one too large, so these
    // go on to the number helper below.
    if (status == std::errc() && last == end) return id;
  }
  const plat::Value number = zxu_safeNumberObjectForKey(dictionary, key);
  if (number.isNull()) return std::nullopt;
  return number.unsignedLongLongValue();
}

}  // namespace

std::shared_ptr<PublicAccountDataProviderAdapter> PublicAccountDataProviderAdapter::sharedInstance() {
  // Asked for before the slot is filled, so the reset already knows about the adapter by the time
  // there is one to drop.
  plat::ResetRegistry::addOnce<&PublicAccountDataProviderAdapter::resetSharedForTesting>();
  std::shared_ptr<PublicAccountDataProviderAdapter> created;
  {
    std::lock_guard lock(sharedMutex());
    // Only the call that fills the slot gets a non-null created; any other call returns a copy of
    // the slot, taken while the lock is still held.
    if (!sharedSlot()) created = sharedSlot() = std::make_shared<PublicAccountDataProviderAdapter>();
    if (!created) return sharedSlot();
  }
  // Done after the lock is released: the mutex is not recursive, so a registration that led back
  // to sharedInstance on this thread would block forever.
  created->registerWithIM();
  return created;
}

void PublicAccountDataProviderAdapter::resetSharedForTesting() {
  std::lock_guard lock(sharedMutex());
  sharedSlot().reset();
}

void PublicAccountDataProviderAdapter::registerWithIM() {
  // shared_from_this needs an owning shared_ptr, which does not exist yet during construction, so
  // registering is a separate step.
  PublicAccountSDK::shared()->addObserver(shared_from_this());
}

void PublicAccountDataProviderAdapter::addClient(
    const std::shared_ptr<IPublicAccountDataProviderClient>& client) {
  notifyCenter_.addClient(client);
}

void PublicAccountDataProviderAdapter::removeClient(const IPublicAccountDataProviderClient* client) {
  notifyCenter_.removeClient(client);
}

// Callers pass lambdas that capture their locals by reference, so perform has to run before this
// returns and must not be kept for later.
void PublicAccountDataProviderAdapter::notify(
    unsigned callback, const std::function<void(IPublicAccountDataProviderClient&)>& perform) {
  PublicAccountNotifyCenter::notifyServiceClient(notifyCenter_, callback, perform);
}

// Keeps order and length: each info is replaced by its subscribed counterpart when the SDK has
// one, and stays as it is otherwise, also when it has no id.
std::vector<IPublicAccountInfoPtr> PublicAccountDataProviderAdapter::merged(
    const std::vector<IPublicAccountInfoPtr>& infos) {
  std::vector<IPublicAccountInfoPtr> result;
  result.reserve(infos.size());
  for (const auto& info : infos) {
    auto subscribed = getSubscribedPublicAccountForPublicId(idOf(info));
    result.push_back(subscribed ? std::move(subscribed) : info);
  }
  return result;
}

void PublicAccountDataProviderAdapter::getPublicAccountList(ListSuccess success, Failure failure) {
  // The returned flag only tells whether the request went out. When it is false the SDK blocks are
  // not relied on and the failure is reported further down.
  const bool sent = PublicAccountSDK::shared()->getSubscribeList(
      [success](const std::vector<IMSOfficialAccount>& accounts) {
        std::vector<IPublicAccountInfoPtr> listed;
        // Only an enterprise account that is not visible is left out. A visible enterprise account
        // stays, and so does an ordinary account whatever its visibility.
        for (auto& info : convert(accounts))
          if (!info->isEnterpriseisAccount() || info->isVisible()) listed.push_back(std::move(info));
        onMain([success, listed = std::move(listed)] {
          if (success) success(listed);
        });
      },
      [failure](const plat::Error& error) {
        ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] getPublicAccountList error:{}", error.localizedDescription());
        onMain([failure, error] {
          if (failure) failure(error);
        });
      });
  if (!sent) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] getPublicAccountList error:{}", notReady().localizedDescription());
    failNotReady(failure);
  }
}

void PublicAccountDataProviderAdapter::searchPublicAccountWithName(const std::string& name,
                                                                   std::uint32_t start, std::uint32_t size,
                                                                   PageSuccess success, Failure failure) {
  // An empty name, or one of spaces and tabs only, is not sent. Success gets no list at all
  // instead of an empty one, and gets it inside this call.
  if (name.find_first_not_of(" \t") == std::string::npos) {
    if (success) success(std::nullopt, false);
    return;
  }
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  const bool sent = PublicAccountSDK::shared()->searchPublicSrvByKeyword(
      name, start, size,
      [weak, success](const std::vector<IMSOfficialAccount>& accounts, bool more) {
        onMain([weak, success, infos = convert(accounts), more] {
          // Merging waits until the answer is delivered, so it reflects the subscriptions of that
          // moment and not those at the time of the request. If the adapter is gone the infos are
          // passed on unmerged.
          const auto self = weak.lock();
          if (success) success(self ? self->merged(infos) : infos, more);
        });
      },
      [failure](const plat::Error& error) {
        onMain([failure, error] {
          if (failure) failure(error);
        });
      });
  if (!sent) failNotReady(failure);
}

void PublicAccountDataProviderAdapter::subscribePublicAccount(const IPublicAccountInfoPtr& info,
                                                              InfoSuccess success, Failure failure) {
  const auto id = idOf(info);
  // Without an id only the caller is told; clients hear nothing, as there is no account to name.
  if (!id) return failNoAccount(failure);
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  // Kept for the failure paths, where no account comes back and clients still need to know which
  // one was meant.
  const auto passed = info;
  const bool sent = PublicAccountSDK::shared()->subscribeOfficialAccount(
      *id,
      [weak, success](const std::optional<IMSOfficialAccount>& account) {
        onMain([weak, success, account] {
          const IPublicAccountInfoPtr subscribed = PublicAccountInfoAdapter::initWithOfficialAccount(account);
          if (const auto self = weak.lock())
            self->notify(Client::kSubscribed, [&](Client& client) {
              client.onPublicAccountSubscribed(subscribed, plat::Error());
            });
          // An answer without an account or without a conversation id is logged, but still goes to
          // clients and caller as a success.
          if (!account || account->converId.empty())
            ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] error!!! officialAccountDetail:{}",
                          account ? account->toJSON().toJSON() : std::string("(null)"));
          if (success) success(subscribed);
        });
      },
      [weak, failure, passed](const plat::Error& error) {
        onMain([weak, failure, passed, error] {
          if (const auto self = weak.lock())
            self->notify(Client::kSubscribed,
                         [&](Client& client) { client.onPublicAccountSubscribed(passed, error); });
          if (failure) failure(error);
        });
      });
  // A request that was not sent is announced like a failed one: clients get the passed info with
  // the not-ready error, then the caller's block follows.
  if (!sent) {
    notify(Client::kSubscribed,
           [&](Client& client) { client.onPublicAccountSubscribed(passed, notReady()); });
    failNotReady(failure);
  }
}

void PublicAccountDataProviderAdapter::unsubscribePublicAccount(const IPublicAccountInfoPtr& info,
                                                                IdSuccess success, Failure failure) {
  const auto id = idOf(info);
  if (!id) return failNoAccount(failure);
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  const bool sent = PublicAccountSDK::shared()->unsubscribeOfficialAccount(
      *id,
      [weak, success](std::uint64_t confirmed) {
        // On success both clients and caller get the id the server confirmed; the failure paths
        // below use the id that was asked for.
        onMain([weak, success, confirmed] {
          if (const auto self = weak.lock())
            self->notify(Client::kUnsubscribed, [&](Client& client) {
              client.onPublicAccountUnsubscribed(confirmed, plat::Error());
            });
          if (success) success(confirmed);
        });
      },
      [weak, failure, id](const plat::Error& error) {
        onMain([weak, failure, id, error] {
          if (const auto self = weak.lock())
            self->notify(Client::kUnsubscribed,
                         [&](Client& client) { client.onPublicAccountUnsubscribed(id, error); });
          if (failure) failure(error);
        });
      });
  if (!sent) {
    notify(Client::kUnsubscribed,
           [&](Client& client) { client.onPublicAccountUnsubscribed(id, notReady()); });
    failNotReady(failure);
  }
}

bool PublicAccountDataProviderAdapter::isSubscribedPublicAccount(const IPublicAccountInfoPtr& info) {
  // The answer comes from a fresh lookup in the SDK by id, not from anything the info says about
  // itself. Null gives false.
  return info && getSubscribedPublicAccountForPublicId(info->publicId()) != nullptr;
}

void PublicAccountDataProviderAdapter::getRecommendedPubliclAccounts(std::uint32_t start, std::uint32_t size,
                                                                     PageSuccess success, Failure failure) {
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  const bool sent = PublicAccountSDK::shared()->getProposeOfficialAccounts(
      start, size,
      [weak, success](const std::vector<IMSOfficialAccount>& accounts, bool more) {
        // Converted and merged right here on the answering thread, without the hop to the main
        // thread that search makes.
        const auto infos = convert(accounts);
        const auto self = weak.lock();
        if (success) success(self ? self->merged(infos) : infos, more);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
  if (!sent) failNotReady(failure);
}

void PublicAccountDataProviderAdapter::collectPublicAccount(const IPublicAccountInfoPtr& info,
                                                            InfoSuccess success, Failure failure) {
  const auto id = idOf(info);
  if (!id) return failNoAccount(failure);
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  const auto passed = info;
  const bool sent = PublicAccountSDK::shared()->collectOfficialAccount(
      *id,
      [weak, success](const std::optional<IMSOfficialAccount>& account) {
        const IPublicAccountInfoPtr collected = PublicAccountInfoAdapter::initWithOfficialAccount(account);
        if (success) success(collected);
        // Locked only after the caller's block has run, so if that block releases the last
        // reference to the adapter the clients are skipped.
        if (const auto self = weak.lock())
          self->notify(Client::kCollected,
                       [&](Client& client) { client.onPublicAccountCollected(collected, plat::Error()); });
      },
      [weak, failure, passed](const plat::Error& error) {
        // The passed info goes to clients with the error, since a failed collect brings no account
        // back.
        if (failure) failure(error);
        if (const auto self = weak.lock())
          self->notify(Client::kCollected,
                       [&](Client& client) { client.onPublicAccountCollected(passed, error); });
      });
  if (!sent) {
    failNotReady(failure);
    notify(Client::kCollected, [&](Client& client) { client.onPublicAccountCollected(passed, notReady()); });
  }
}

void PublicAccountDataProviderAdapter::unCollectPublicAccount(const IPublicAccountInfoPtr& info,
                                                              IdSuccess success, Failure failure) {
  const auto id = idOf(info);
  if (!id) return failNoAccount(failure);
  std::weak_ptr<PublicAccountDataProviderAdapter> weak = shared_from_this();
  // The caller hears the id it passed, whatever id the server confirms.
  const bool sent = PublicAccountSDK::shared()->unCollectOfficialAccount(
      *id,
      [weak, success, id](std::uint64_t) {
        if (success) success(id);
        // Clients get the requested id too, so they and the caller always name the same account.
        if (const auto self = weak.lock())
          self->notify(Client::kUncollected,
                       [&](Client& client) { client.onPublicAccountUncollected(id, plat::Error()); });
      },
      [weak, failure, id](const plat::Error& error) {
        if (failure) failure(error);
        if (const auto self = weak.lock())
          self->notify(Client::kUncollected,
                       [&](Client& client) { client.onPublicAccountUncollected(id, error); });
      });
  if (!sent) {
    failNotReady(failure);
    notify(Client::kUncollected, [&](Client& client) { client.onPublicAccountUncollected(id, notReady()); });
  }
}

// The single test for "subscribed" here: merged, isSubscribedPublicAccount and the notices all go
// through it. Null means no id was given or the SDK lists no such subscription.
IPublicAccountInfoPtr PublicAccountDataProviderAdapter::getSubscribedPublicAccountForPublicId(
    std::optional<std::uint64_t> publicId) {
  if (!publicId) return nullptr;
  auto account = PublicAccountSDK::shared()->subscribedAccount(*publicId);
  if (!account) return nullptr;
  return PublicAccountInfoAdapter::initWithOfficialAccount(std::move(account));
}

void PublicAccountDataProviderAdapter::onMessageReceived(const Message& message) {
  // The declared type is checked first and the cast then confirms the class; a message that fails
  // either test is dropped silently.
  if (!message || message->messageType != IMSMessageTypeSystem) return;
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (!notice) return;
  const plat::Value info = notice->sysInfoDictionary();
  // A lambda, so only the notices that need the account pay for the lookup. A missing or
  // unreadable "psp_id" yields no id and therefore null.
  const auto lookUp = [&]() -> IPublicAccountInfoPtr {
    return getSubscribedPublicAccountForPublicId(numberIn(info, "psp_id"));
  };
  switch (notice->notifyType()) {
    case kNotifySubscribe:
      // Clients are told only if the SDK already lists the account as subscribed when the notice
      // arrives, because the callback needs the full info.
      if (const auto found = lookUp())
        notify(Client::kSubscribed,
               [&](Client& client) { client.onPublicAccountSubscribed(found, plat::Error()); });
      break;
    case kNotifyUnsubscribe:
      // Uses the bare id: an account just unsubscribed may no longer be found by lookUp, and the
      // notice would be lost.
      if (const auto id = numberIn(info, "psp_id"))
        notify(Client::kUnsubscribed,
               [&](Client& client) { client.onPublicAccountUnsubscribed(id, plat::Error()); });
      break;
    case kNotifyChangeInfo:
      // Changes to an account the user does not follow find nothing here and are passed over.
      if (const auto found = lookUp())
        notify(Client::kInfoChange, [&](Client& client) { client.onPublicAccountInfoChange(found); });
      break;
    case kNotifyCancel:
      if (const auto found = lookUp())
        notify(Client::kCancel, [&](Client& client) { client.onPublicAccountCancel(found); });
      break;
    case kNotifyMuteChange: {
      // This notice is about a conversation, not an account, so "psp_id" is not read; without
      // "convid" there is nothing to report.
      const auto conversationId = zxu_safeStringObjectForKey(info, "convid");
      if (!conversationId) break;
      const plat::Value noDisturb = zxu_safeNumberObjectForKey(info, "no_disturb");
      // A missing "no_disturb" counts as not muted, the same as 0; a value of 1 reports the
      // conversation as muted.
      const bool mute = !noDisturb.isNull() && noDisturb.boolValue();
      notify(Client::kMuteSettingUpdate, [&](Client& client) {
        client.onPublicAccountConversationMuteSettingUpdate(*conversationId, mute);
      });
      break;
    }
    case kNotifyCollect:
      if (const auto found = lookUp())
        notify(Client::kCollected,
               [&](Client& client) { client.onPublicAccountCollected(found, plat::Error()); });
      break;
    case kNotifyUncollect:
      // Like unsubscribe, needs only the id, so it is reported whether or not the account is still
      // subscribed.
      if (const auto id = numberIn(info, "psp_id"))
        notify(Client::kUncollected,
               [&](Client& client) { client.onPublicAccountUncollected(id, plat::Error()); });
      break;
    // Other types are ignored, also those that fall between the handled ones, such as 36 or 42.
    default:
      break;
  }
}
