#include "usercenter/ui/UCCCharacterSelection.h"

#include "platform/files/UserDefaults.h"

bool UCCCharacterSelection::characterSelected() {
  return plat::UserDefaults::suite(kSuiteName)->boolForKey(kSelectionKey);
}

void UCCCharacterSelection::setCharacterSelected(bool selected) {
  const auto defaults = plat::UserDefaults::suite(kSuiteName);
  defaults->setObject(plat::Value(selected), kSelectionKey);
  defaults->synchronize();
}
