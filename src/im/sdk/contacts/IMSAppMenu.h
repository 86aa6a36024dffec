#pragma once
// The server-configured entries of the chat input's more-function panel, one list for person
// chats and one for group chats, fetched from the IM tool service at every sign-in and kept in
// memory for each account: a user who signs in never sees the entries fetched for another one,
// and a refresh that finishes after the next sign-in fills only the lists of the account it was
// started for. Lists survive sign-out and are replaced, each as a whole, by the account's next
// successful refresh. Nothing is stored on disk. Safe from any thread: readers get copies.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/IMSAppMenuConfig.h"

namespace plat {
class Value;
}

class IMSAppMenu {
 public:
  using Block = std::function<void()>;
  // Nothing until the first successful fetch of that list.
  using Menus = std::optional<std::vector<IMSAppMenuConfig>>;

  // The process-wide store, made on first use.
  static IMSAppMenu& sharedMenu();
  // Tests start from a fresh, empty store (a refresh still running fills the old one).
  static void resetForTesting();

  // What the sign-in hook calls: `account` becomes the current account and its lists are
  // refreshed.
  void updateAtSignIn(const std::string& account, Block success, Block failure);
  // Refreshes the current account's lists as one job on the high-priority global queue: the
  // group list, then the person list, each request on its own (a failed one keeps its old list
  // and does not stop the other). `success` when both came in, else `failure`, once, on that
  // queue. Without a signed-in account nothing is sent and `failure` is called.
  void updateWithSuccessBlock(Block success, Block failure);

  // The current account's lists.
  Menus p2pMenus() const;
  Menus grpMenus() const;
  // Any account's lists.
  Menus p2pMenus(const std::string& account) const;
  Menus grpMenus(const std::string& account) const;
  std::optional<std::string> currentAccount() const;

  // One entry per dictionary of the answer's "items", in order; no or empty "items" gives none.
  static std::vector<IMSAppMenuConfig> parseMenuConfigResponse(const plat::Value& answer);

  IMSAppMenu();
  ~IMSAppMenu();
  IMSAppMenu(const IMSAppMenu&) = delete;
  IMSAppMenu& operator=(const IMSAppMenu&) = delete;

 private:
  struct State;
  void refresh(const std::string& account, Block success, Block failure);

  std::shared_ptr<State> state_;
};
