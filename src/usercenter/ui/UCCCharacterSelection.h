#pragma once
// The identity-selection flag: true once the user's choice of identity was sent, cleared at every
// sign-out so the next user chooses again. The identity page sets it; the component clears it.

#include <string>

class UCCCharacterSelection {
 public:
  static constexpr const char* kSuiteName = "CharacterSelection";
  static constexpr const char* kSelectionKey = "Selection";

  static bool characterSelected();
  static void setCharacterSelected(bool selected);
  // Writes false.
  static void resetCharacterSelectionState() { setCharacterSelected(false); }
};
