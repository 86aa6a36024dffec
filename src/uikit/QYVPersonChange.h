#pragma once
// A change a person makes on a screen (a switch, a choice, a deletion, a sign-out) shows only once
// it is written. When the store refuses it, the screen shows what is stored and says, over its
// view, that the change was not saved. Every such screen goes through here, so none shows a change
// the store did not take or only logs the refusal.
//
//   // A write off the main queue: the row goes once it is gone from the store.
//   QYVPersonChange::write([db, id] { return db->remove(id); },
//                          [weak, id] { if (auto page = weak.lock()) page->dropRow(id); }, nullptr, view());
//   // Settings of the person's in user defaults: all are written, or all go back and he is told.
//   if (!QYVPersonChange::writeDefaults(defaults, {{key, plat::Value(on)}}, view())) sender.setOn(!on);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/View.h"

class QYVPersonChange {
 public:
  // The localised text shown when the store refused a change.
  static constexpr const char* kNotSavedKey = "QYVPersonChange_not_saved";
  static constexpr const char* kBundleName = "QYVPersonChangeBundle";

  // A setting and the value it takes; no value removes it.
  using Setting = std::pair<std::string, std::optional<plat::Value>>;

  // Runs `write` on a global queue, then on the main queue `written` when it answered true, or
  // `refused` (may be empty) and the notice over `view` (when it is still shown) when false.
  static void write(std::function<bool()> write, std::function<void()> written, std::function<void()> refused,
                    std::weak_ptr<plat::View> view);
  // For a write made on the calling (main) thread: answers `written`, telling the person over
  // `view` when it is false.
  static bool told(bool written, const std::shared_ptr<plat::View>& view);
  // The same for a page that goes away at once: the notice is a toast on the application window.
  static bool toldOnWindow(bool written);
  // Sets (or removes) each setting in `defaults` and writes them to disk; when that is refused
  // every one goes back to the value it had (the one stored) and the person is told, over `view`,
  // or on the window when `view` is null. Answers whether they were written.
  static bool writeDefaults(const std::shared_ptr<plat::UserDefaults>& defaults,
                            const std::vector<Setting>& settings, const std::shared_ptr<plat::View>& view);
  // One setting in the standard user defaults.
  static bool writeDefault(const std::string& key, const plat::Value& value,
                           const std::shared_ptr<plat::View>& view);
  static std::string notSavedText();

  // The person's progress written as he goes (the answers of an attempt, the place he reached)
  // into a store that keeps a refused write and writes it again: what he did stays on the screen
  // and goes on to the server, and he is told his progress is not saved yet, once at the first
  // refusal after a write that went through rather than at each step.
  class Progress {
   public:
    // Answers `written`.
    bool note(bool written, const std::shared_ptr<plat::View>& view);

   private:
    bool refused_ = false;
  };
};
