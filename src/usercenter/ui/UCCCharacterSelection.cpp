#include "usercenter/ui/UCCCharacterSelection.h"

#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

bool UCCCharacterSelection::characterSelected() {
  return plat::UserDefaults::suite(kSuiteName)->boolForKey(kSelectionKey);
}

bool UCCCharacterSelection::setCharacterSelected(bool selected) {
  const auto defaults = plat::UserDefaults::suite(kSuiteName);
  const plat::Value before = defaults->objectForKey(kSelectionKey);
  if (defaults->setObject(plat::Value(selected), kSelectionKey) && defaults->synchronize()) return true;
  // Put back what the file holds, so the store's own retry does not write the refused choice.
  ZXU_LOG_IF_NOT_WRITTEN(
      before.isNull() ? defaults->removeObject(kSelectionKey) : defaults->setObject(before, kSelectionKey),
      "the selection flag holds the refused value until the next write");
  return false;
}

void UCCCharacterSelection::resetCharacterSelectionState() {
  const auto defaults = plat::UserDefaults::suite(kSuiteName);
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(false), kSelectionKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
