#pragma once
// Where a list's first page stands, as the list's model heard it: never loaded (not answered
// yet, or never asked), loaded, or failed with the failure's words. A list view reads it to
// tell a list that could not load from one that loaded with nothing: only a loaded first page
// may say there is nothing. While it stands failed with a retry, the network's return runs the
// retry (once per return, on the main queue), so a list that failed for want of a network loads
// by itself once the network is back; a first page asked meanwhile takes the retry away.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace plat {
class LoadAgainWhenBack;
}

class FirstPageLoad {
 public:
  enum class State { NeverLoaded, Loaded, Failed };

  FirstPageLoad();
  ~FirstPageLoad();
  FirstPageLoad(const FirstPageLoad&) = delete;
  FirstPageLoad& operator=(const FirstPageLoad&) = delete;

  State state() const { return state_; }
  bool loaded() const { return state_ == State::Loaded; }
  bool failed() const { return state_ == State::Failed; }
  // The failure's words ("" when it gave none) and whether the network was away then.
  const std::string& reason() const { return reason_; }
  bool offline() const { return offline_; }

  // A first page is on its way: what stands stays until it is answered, no retry is due.
  void asking();
  void succeeded();
  // The first page failed, or could not be asked (offline): `retry` asks it again when the
  // network returns (nothing: no retry).
  void fail(std::string reason, bool offline, std::function<void()> retry);

 private:
  State state_ = State::NeverLoaded;
  std::string reason_;
  bool offline_ = false;
  std::unique_ptr<plat::LoadAgainWhenBack> loadAgain_;
};
