#pragma once
// The rows of the group picker page: the user's groups of the recent group conversations, in the
// recent list's order, department groups marked. A conversation whose group is not among the
// user's groups gives no row; when the groups cannot be read there are no rows.

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectRowsViewModel.h"

class IMCommonSelectGroupViewModel : public IMCommonSelectRowsViewModel {
 public:
  std::string className() const override { return "IMCommonSelectGroupViewModel"; }

 protected:
  Rows buildRows() override;
};
