#pragma once
// The identity-selection flag: true once the user's choice of identity was sent, cleared at every
// sign-out so the next user chooses again. The identity page sets it; the component clears it.

#include <string>

class UCCCharacterSelection {
 public:
  static constexpr const char* kSuiteName = "CharacterSelection";
  static constexpr const char* kSelectionKey = "Selection";

  static bool characterSelected();
  // Answers whether the flag was written to disk; a refused write leaves the stored value.
  [[nodiscard]] static bool setCharacterSelected(bool selected);
  // Writes false; a refusal is logged (the store's retry writes it again).
  static void resetCharacterSelectionState();
};
