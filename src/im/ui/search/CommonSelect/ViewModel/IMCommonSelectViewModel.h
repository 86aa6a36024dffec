#pragma once
// The recent-contacts rows of the contact picker: one person row per recent person conversation,
// in the recent list's order, with the file-assistant row first when asked for. In multiple
// choice each person row's state follows the chosen users and the fixed-user predicate: 2 fixed,
// 1 chosen, 0 not chosen. Chosen users set before the rows arrive apply when they arrive.

#include <cstdint>
#include <functional>
#include <vector>

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectRowsViewModel.h"

class IMCommonSelectViewModel : public IMCommonSelectRowsViewModel {
 public:
  static constexpr const char* kFileAssistantUid = "281474976720003";
  static constexpr const char* kFileAssistantNameKey = "Chat_PopUpMenu_File_Assistant_Title";
  using ForceSelected = std::function<bool(std::uint64_t uid)>;

  std::string className() const override { return "IMCommonSelectViewModel"; }

  bool isMultiSelect = false;
  bool isSearchFileAssistant = false;
  ForceSelected isForceSelectedUid;

  const std::vector<std::uint64_t>& selectedUsers() const { return selectedUsers_; }
  // Stores the chosen users (in strip order) and recomputes the current rows' states.
  void setSelectedUsers(std::vector<std::uint64_t> uids);
  void changeSelectedStateWithSubModels(const Rows& rows) const;

 protected:
  Rows buildRows() override;
  void willPublish(Rows& rows) override { changeSelectedStateWithSubModels(rows); }

 private:
  std::vector<std::uint64_t> selectedUsers_;
};
