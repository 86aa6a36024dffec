#include "social/microblog/postview/MicroblogVoteParts.h"

#include <mutex>

#include "platform/ui/Button.h"

namespace {

class PlainHeader : public MicroblogVoteHeader {
 public:
  plat::ViewPtr view() override { return button_; }
  void reloadData(const std::optional<MicroblogVoteInfo>& vote) override {
    button_->setHidden(!vote);
    button_->setTitle(vote && vote->title ? *vote->title : "");
  }
  void setDeleteButtonHidden(bool) override {}
  // The given function must not be empty, since calling an empty std::function throws.
  void setOnClick(std::function<void()> onClick) override {
    button_->addTarget([onClick = std::move(onClick)](plat::Control&) { onClick(); }, plat::kTouchUpInside);
  }

 private:
  std::shared_ptr<plat::Button> button_ = std::make_shared<plat::Button>();
};

// Ignores the selection list, so no option gets ticked through it.
class PlainGrid : public MicroblogVoteOptionGrid {
 public:
  plat::ViewPtr view() override { return view_; }
  void setEdgeInsets(plat::EdgeInsets) override {}
  void setVote(const MicroblogVoteInfoAndResult&, std::shared_ptr<std::vector<std::string>>) override {}

 private:
  plat::ViewPtr view_ = std::make_shared<plat::View>();
};

MicroblogVoteParts standIn() {
  return {[] { return std::make_shared<PlainHeader>(); },
          [](long, double) { return std::make_shared<PlainGrid>(); },
          [](const MicroblogVoteInfoAndResult&, long, double, double) { return 0.0; }};
}

std::mutex partsMutex;
MicroblogVoteParts& parts() {
  static MicroblogVoteParts installed = standIn();
  return installed;
}

}  // namespace

const MicroblogVoteParts& MicroblogVoteParts::current() {
  std::lock_guard lock(partsMutex);
  return parts();
}

void MicroblogVoteParts::install(MicroblogVoteParts given) {
  std::lock_guard lock(partsMutex);
  auto base = standIn();
  if (given.makeHeader) base.makeHeader = std::move(given.makeHeader);
  if (given.makeGrid) base.makeGrid = std::move(given.makeGrid);
  if (given.gridHeight) base.gridHeight = std::move(given.gridHeight);
  parts() = std::move(base);
}

void MicroblogVoteParts::reset() {
  std::lock_guard lock(partsMutex);
  parts() = standIn();
}
