#include "elearning/shell/core/FirstPageLoad.h"

#include "platform/ui/LoadAgainWhenBack.h"

FirstPageLoad::FirstPageLoad() : loadAgain_(std::make_unique<plat::LoadAgainWhenBack>()) {}

FirstPageLoad::~FirstPageLoad() = default;

void FirstPageLoad::asking() {
  loadAgain_->cancel();
}

void FirstPageLoad::succeeded() {
  state_ = State::Loaded;
  reason_.clear();
  offline_ = false;
  loadAgain_->cancel();
}

void FirstPageLoad::fail(std::string reason, bool offline, std::function<void()> retry) {
  state_ = State::Failed;
  reason_ = std::move(reason);
  offline_ = offline;
  // A model has no view of its own: its retry runs on the return, and the screen that shows the
  // list draws what it answers.
  if (retry)
    loadAgain_->failed(std::move(retry));
  else
    loadAgain_->cancel();
}
