#include "social/me/ui/MeViewController.h"

std::shared_ptr<MeViewController> MeViewController::initWithUid(std::uint64_t uid,
                                                                std::optional<std::string> userName) {
  auto controller = std::make_shared<MeViewController>();
  controller->userId_ = uid;
  controller->userName_ = std::move(userName);
  return controller;
}
