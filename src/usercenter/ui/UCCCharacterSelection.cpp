#include "usercenter/ui/UCCCharacterSelection.h"

#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"

bool UCCCharacterSelection::characterSelected() {
  return plat::UserDefaults::suite(kSuiteName)->boolForKey(kSelectionKey);
}

void UCCCharacterSelection::setCharacterSelected(bool selected) {
  const auto defaults = plat::UserDefaults::suite(kSuiteName);
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(plat::Value(selected), kSelectionKey));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
