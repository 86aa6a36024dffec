#pragma once
// The rows of the public-account picker page: the subscribed accounts of the recent public-account
// conversations, in the recent list's order. A conversation whose account is not (or no longer)
// subscribed gives no row; while the subscribed list is not loaded there are no rows.

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectRowsViewModel.h"

class IMCommonSelectPublicAccountsViewModel : public IMCommonSelectRowsViewModel {
 public:
  std::string className() const override { return "IMCommonSelectPublicAccountsViewModel"; }

 protected:
  Rows buildRows() override;
};
