/*
 * Turns the result of a store write into what the person is told: a failure is logged and can
 * raise a localised toast, a success passes silently. The asynchronous form writes on a global
 * queue and returns to the main queue for its callbacks, while the user defaults form writes in
 * place and puts earlier values back on refusal. Both report through the told functions, whose
 * answer is the result they were given.
 */
#include "uikit/QYVPersonChange.h"

#include "foundation/ZXULog.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Bundle.h"
#include "platform/ui/LocalizedStrings.h"
#include "uikit/QYVToastHud.h"

std::string QYVPersonChange::notSavedText() {
  return plat::LocalizedStrings::lookup(kNotSavedKey, "Localizable",
                                        plat::Bundle::mainSubBundlePathOnce(kBundleName));
}

// With a null view the failure is logged without a toast, and the answer is still false.
bool QYVPersonChange::told(bool written, const std::shared_ptr<plat::View>& view) {
  if (written) return true;
  ZXU_LOG_ERROR(
      "[zad.av.uvariz.ed.ui] a change the person made was not written; the screen shows what is stored");
  if (view) QYVToastHud::instance()->show(true, notSavedText(), view);
  return false;
}

bool QYVPersonChange::toldOnWindow(bool written) {
  if (written) return true;
  ZXU_LOG_ERROR(
      "[zad.av.uvariz.ed.ui] a change the person made was not written; the store keeps what it had");
  QYVToastHud::instance()->show(true, notSavedText());
  return false;
}

void QYVPersonChange::write(std::function<bool()> write, std::function<void()> written,
                            std::function<void()> refused, std::weak_ptr<plat::View> view) {
  plat::DispatchQueue::global()->async([write = std::move(write), written = std::move(written),
                                        refused = std::move(refused), view = std::move(view)] {
    // An empty write counts as refused.
    const bool ok = write && write();
    plat::DispatchQueue::main()->async([ok, written, refused, view] {
      // The view is locked here, on the main queue, so a pending write does not keep it alive. The
      // notice comes before refused, which runs even when the view is gone.
      if (told(ok, view.lock())) {
        if (written) written();
      } else if (refused) {
        refused();
      }
    });
  });
}

bool QYVPersonChange::writeDefaults(const std::shared_ptr<plat::UserDefaults>& defaults,
                                    const std::vector<Setting>& settings,
                                    const std::shared_ptr<plat::View>& view) {
  const auto tell = [&view](bool written) { return view ? told(written, view) : toldOnWindow(written); };
  if (!defaults) return tell(false);
  std::vector<plat::Value> before;
  before.reserve(settings.size());
  bool ok = true;
  for (const auto& [key, value] : settings) {
    before.push_back(defaults->objectForKey(key));
    // The store call stands left of ok so that it runs even after an earlier failure; a failed
    // setter then keeps synchronize from being called.
    ok = (value ? defaults->setObject(*value, key) : defaults->removeObject(key)) && ok;
  }
  if (tell(ok && defaults->synchronize())) return true;
  // What goes back is what the file holds, so the store's own retry writes no refused change.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const std::string& key = settings[i].first;
    // A null in before stands for a key that had no value, so going back means removing it.
    const bool restored =
        before[i].isNull() ? defaults->removeObject(key) : defaults->setObject(before[i], key);
    if (!restored) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] setting {} could not be put back", key);
  }
  return false;
}

bool QYVPersonChange::writeDefault(const std::string& key, const plat::Value& value,
                                   const std::shared_ptr<plat::View>& view) {
  return writeDefaults(plat::UserDefaults::standard(), {{key, value}}, view);
}

bool QYVPersonChange::Progress::note(bool written, const std::shared_ptr<plat::View>& view) {
  if (written) {
    refused_ = false;
    return true;
  }
  // Results false, false, true, false tell the person at the first and the fourth: the second
  // finds refused_ set and the third clears it.
  if (refused_) return false;
  refused_ = true;
  return told(false, view);
}
