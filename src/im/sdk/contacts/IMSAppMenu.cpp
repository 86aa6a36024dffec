/*
 * Fetches an account's two menu lists from the server and serves copies of them from memory. A
 * sign-in records the account and starts a refresh; the refresh job gets each list over REST,
 * checked against the shape in menuList, then parses it and writes it under the account it was
 * started for. Readers and jobs meet in State, whose one mutex guards the current account and the
 * map of lists. No request runs while that mutex is held, so a slow server does not block readers.
 */
#include "im/sdk/contacts/IMSAppMenu.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "foundation/ZXULog.h"
#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGRPMenuDao.h"
#include "im/sdk/contacts/IMSP2PMenuDao.h"
#include "platform/base/Error.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"

struct IMSAppMenu::State {
  struct Lists {
    Menus p2p;
    Menus grp;
  };

  mutable std::mutex mutex;
  std::optional<std::string> current;
  std::map<std::string, Lists> accounts;

  Menus read(const std::optional<std::string>& account, Menus Lists::*list) const {
    std::lock_guard lock(mutex);
    // No account, an account without an entry and a list not yet fetched all read as nullopt; a
    // fetched list without entries reads as an empty vector.
    if (!account) return std::nullopt;
    const auto found = accounts.find(*account);
    return found == accounts.end() ? std::nullopt : found->second.*list;
  }
  // Takes the mutex twice in turn, because std::mutex cannot be locked again by the thread that
  // holds it. A sign-in between the two steps still gives the list of the account that was current
  // at the first.
  Menus read(Menus Lists::*list) const { return read(currentAccount(), list); }
  std::optional<std::string> currentAccount() const {
    std::lock_guard lock(mutex);
    return current;
  }
  void write(const std::string& account, Menus Lists::*list, std::vector<IMSAppMenuConfig> menus) {
    std::lock_guard lock(mutex);
    // The first write for an account makes its entry; the other list in it stays nullopt until its
    // own fetch succeeds.
    accounts[account].*list = std::move(menus);
  }
};

namespace {

std::mutex instanceMutex;
std::unique_ptr<IMSAppMenu> instance;

// A list of entries: "items" a list whose every entry is an object of texts. Anything else is no
// list, and keeps the stored one.
const ims_answer::Declaration& menuList() {
  using ims_answer::Kind;
  static const auto declared =
      ims_answer::shape("IMSAppMenuConfig page", [](const plat::Value& json, plat::Error*) {
        const plat::Value& items = json["items"];
        return items.isArray() && std::ranges::all_of(items.arrayItems(), [](const plat::Value& item) {
                 // Only "name" is required, and null counts as absent for the rest: {"name": "A",
                 // "url": null} passes, while {"name": "A", "code": 5} fails the whole page, not
                 // just that entry.
                 return ims_answer::hasMembers(item, {{"code", Kind::Text, false},
                                                      {"name", Kind::Text},
                                                      {"url", Kind::Text, false},
                                                      {"icon", Kind::Text, false}});
               });
      });
  return declared;
}

// GETs one list; nothing when the request failed or the answer is no list.
template <class Dao>
std::optional<plat::Value> fetch(const char* logPrefix) {
  Dao dao;
  plat::Error error;
  // Blocks until the answer is in, so this belongs on a background queue, as in refresh.
  plat::Value answer = dao.get(plat::Value::dictionary(), menuList(), &error);
  if (error) return std::nullopt;
  ZXU_LOG_INFO("{}, {}", logPrefix, answer.description());
  return answer;
}

}  // namespace

IMSAppMenu::IMSAppMenu() : state_(std::make_shared<State>()) {}
IMSAppMenu::~IMSAppMenu() = default;

IMSAppMenu& IMSAppMenu::sharedMenu() {
  std::lock_guard lock(instanceMutex);
  if (!instance) instance = std::make_unique<IMSAppMenu>();
  plat::ResetRegistry::addOnce<&IMSAppMenu::resetForTesting>();
  return *instance;
}

void IMSAppMenu::resetForTesting() {
  std::lock_guard lock(instanceMutex);
  // Destroys the store, so a reference from an earlier sharedMenu call must not be used after
  // this.
  instance.reset();
}

void IMSAppMenu::updateAtSignIn(const std::string& account, Block success, Block failure) {
  {
    // The inner block releases the mutex before refresh starts. The account is set first, so
    // p2pMenus and grpMenus switch to the new user at once, even if the fetches fail later.
    std::lock_guard lock(state_->mutex);
    state_->current = account;
  }
  refresh(account, std::move(success), std::move(failure));
}

void IMSAppMenu::updateWithSuccessBlock(Block success, Block failure) {
  const auto account = state_->currentAccount();
  if (!account) {
    // Failure is reported from the same queue as a refresh's outcome, so callers get it
    // asynchronously in both cases.
    plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([failure = std::move(failure)] {
      if (failure) failure();
    });
    return;
  }
  refresh(*account, std::move(success), std::move(failure));
}

void IMSAppMenu::refresh(const std::string& account, Block success, Block failure) {
  // The job holds the state, not the store: a store dropped meanwhile is filled harmlessly.
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)
      ->async([state = state_, account, success = std::move(success), failure = std::move(failure)] {
        const auto group = fetch<IMSGRPMenuDao>("grpmenus");
        // Written before the person request starts, so readers may briefly see a new group list
        // beside the old person list. An answer of {"items": []} passes the shape check and
        // replaces the stored list with an empty one.
        if (group) state->write(account, &State::Lists::grp, parseMenuConfigResponse(*group));
        const auto person = fetch<IMSP2PMenuDao>("p2pmenus");
        if (person) state->write(account, &State::Lists::p2p, parseMenuConfigResponse(*person));
        // If one list arrives and the other fails, failure runs although the new list has been
        // kept.
        const Block& done = group && person ? success : failure;
        if (done) done();
      });
}

IMSAppMenu::Menus IMSAppMenu::p2pMenus() const {
  return state_->read(&State::Lists::p2p);
}
IMSAppMenu::Menus IMSAppMenu::grpMenus() const {
  return state_->read(&State::Lists::grp);
}
IMSAppMenu::Menus IMSAppMenu::p2pMenus(const std::string& account) const {
  return state_->read(account, &State::Lists::p2p);
}
IMSAppMenu::Menus IMSAppMenu::grpMenus(const std::string& account) const {
  return state_->read(account, &State::Lists::grp);
}
std::optional<std::string> IMSAppMenu::currentAccount() const {
  return state_->currentAccount();
}

std::vector<IMSAppMenuConfig> IMSAppMenu::parseMenuConfigResponse(const plat::Value& answer) {
  std::vector<IMSAppMenuConfig> menus;
  const plat::Value& items = answer["items"];
  if (!items.isArray()) return menus;
  for (const plat::Value& item : *items.asArray()) {
    if (auto config = IMSAppMenuConfig::menuConfigWithDictionary(item)) menus.push_back(std::move(*config));
  }
  return menus;
}
