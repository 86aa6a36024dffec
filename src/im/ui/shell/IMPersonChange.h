#pragma once
// A change a person makes on an IM screen (a conversation put on top, deleted or resent, a
// message deleted) shows only once it is written. When the store refuses it, the screen shows
// what is stored and says, over its view, that the change was not saved. Every such screen goes
// through here, so none shows a change the store did not take or only logs the refusal.
//
//   // A write off the main queue: the row goes once the conversation is gone from the store.
//   IMPersonChange::write([sdk, id] { return sdk->removeConversation(id); },
//                         [weak, entry] { if (auto page = weak.lock()) page->dropRow(entry); },
//                         nullptr, view());
//   // A write made on the main queue: the conversation's ext goes back when it is refused.
//   const bool pinned = IMPersonChange::writeExt(conversation, ext, [&] { return sdk->update(c); }, view());

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/View.h"

class IMSConversation;

class IMPersonChange {
 public:
  // The localised text shown when the store refused a change.
  static constexpr const char* kNotSavedKey = "IMPersonChange_not_saved";

  // Runs `write` on a global queue, then on the main queue `written` when it answered true, or
  // `refused` (may be empty) and the notice over `view` (when it is still shown) when false.
  static void write(std::function<bool()> write, std::function<void()> written, std::function<void()> refused,
                    std::weak_ptr<plat::View> view);
  // For a write made on the calling (main) thread: answers `written`, telling the person over
  // `view` when it is false.
  static bool told(bool written, const std::shared_ptr<plat::View>& view);
  // Sets the conversation's ext to `ext` and writes it with `write` (which reads the
  // conversation); a refused write puts the ext it had back, so the screen keeps showing what is
  // stored, and tells the person. Answers whether it was written.
  static bool writeExt(const std::shared_ptr<IMSConversation>& conversation, plat::Value ext,
                       const std::function<bool()>& write, const std::shared_ptr<plat::View>& view);
  // Sets a setting of the person's in the standard user defaults and writes them to disk; when
  // that is refused the setting goes back to the value it had (the one stored) and the person is
  // told. Answers whether it was written.
  static bool writeDefault(const std::string& key, const plat::Value& value, const std::shared_ptr<plat::View>& view);
  static std::string notSavedText();
};
