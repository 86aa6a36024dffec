#pragma once
// A named group of accounts for the subscribed list; categories are equal by name.

#include <optional>
#include <string>
#include <vector>

#include "im/ui/common/IPublicAccountInfo.h"

class PublicAccountInfoCategory {
 public:
  explicit PublicAccountInfoCategory(std::optional<std::string> categoryName)
      : categoryName_(std::move(categoryName)) {}

  const std::optional<std::string>& categoryName() const { return categoryName_; }
  std::vector<IPublicAccountInfoPtr>& publicAccountInfos() { return publicAccountInfos_; }
  const std::vector<IPublicAccountInfoPtr>& publicAccountInfos() const { return publicAccountInfos_; }

  std::size_t hash() const { return std::hash<std::string>{}(categoryName_.value_or("")); }
  friend bool operator==(const PublicAccountInfoCategory& a, const PublicAccountInfoCategory& b) {
    return a.categoryName_ == b.categoryName_;
  }

 private:
  std::optional<std::string> categoryName_;
  std::vector<IPublicAccountInfoPtr> publicAccountInfos_;
};
