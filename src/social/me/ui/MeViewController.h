#pragma once
// The Me page of a person: the signed-in user's own page, or another person's. This is the
// page's entry as the component makes it (the person and the optional name it was opened
// with); its header, rows and bottom bar are drawn by the page itself.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

class MeViewController : public plat::ViewController {
 public:
  static std::shared_ptr<MeViewController> initWithUid(std::uint64_t uid,
                                                       std::optional<std::string> userName = std::nullopt);

  std::string className() const override { return "MeViewController"; }

  std::uint64_t userId() const { return userId_; }
  const std::optional<std::string>& userName() const { return userName_; }

 private:
  std::uint64_t userId_ = 0;
  std::optional<std::string> userName_;
};
