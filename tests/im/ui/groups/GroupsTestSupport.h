#pragma once
// The group pieces' tests: the IM component's test world (texts that show their keys, the skin,
// the signed-in user 1001, a manual clock, a visible window driven by `ui`, the scripted IM SDK
// double `sdk` whose observers are called on the main queue) with the screen slots recorded.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/component/ComponentTestSupport.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupUserLoaders.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

// Name and avatar loads that wait until the test answers them: a name load shows its
// placeholder "…" until answer(uid, name); a cancelled load is dropped.
class FakeUserLoads {
 public:
  struct Pending {
    std::weak_ptr<plat::Label> label;
    std::uint64_t uid = 0;
  };
  void install() {
    auto& loaders = GroupUserLoaders::shared();
    loaders.setTextWithUid = [this](const std::shared_ptr<plat::Label>& label, std::uint64_t uid) {
      label->setText("…");
      pending.push_back({label, uid});
      journal.push_back("name " + std::to_string(uid));
    };
    loaders.cancelCurrentTextLoad = [this](const plat::Label& label) {
      std::erase_if(pending, [&](const Pending& p) { return p.label.lock().get() == &label; });
    };
    loaders.setImageWithUid = [this](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t uid) {
      avatars.push_back({view, uid});
      journal.push_back("avatar " + std::to_string(uid));
    };
    loaders.cancelCurrentUidImageLoad = [this](CircleAvatarView& view) {
      std::erase_if(avatars, [&](const auto& a) { return a.first.lock().get() == &view; });
    };
    loaders.setGrpAvatarWithGid = [this](const std::shared_ptr<CircleAvatarView>& view, std::uint64_t gid) {
      view->setAccessibilityLabel("group " + std::to_string(gid));
      journal.push_back("group avatar " + std::to_string(gid));
    };
  }
  // Every waiting load of the uid gets its name (late answers included).
  void answer(std::uint64_t uid, const std::string& name) {
    for (const auto& p : pending)
      if (const auto label = p.label.lock(); label && p.uid == uid) label->setText(name);
  }
  // The uid each avatar view is still loading, last load first.
  std::optional<std::uint64_t> avatarLoading(const CircleAvatarView& view) const {
    for (auto it = avatars.rbegin(); it != avatars.rend(); ++it)
      if (it->first.lock().get() == &view) return it->second;
    return std::nullopt;
  }

  std::vector<Pending> pending;
  std::vector<std::pair<std::weak_ptr<CircleAvatarView>, std::uint64_t>> avatars;
  std::vector<std::string> journal;
};

class GroupsTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    IMScreens::shared() = IMScreens::placeholders();
    loads.install();
  }
  void TearDown() override {
    GroupUserLoaders::reset();
    IMScreens::shared() = IMScreens::placeholders();
    ComponentTest::TearDown();
  }

  FakeUserLoads loads;
  // A page in a navigation stack on the window, laid out.
  std::shared_ptr<plat::NavigationController> showPage(const plat::ViewControllerPtr& page) {
    auto nav = ui->showInNavigation(page);
    ui->settle();
    return nav;
  }
  // A host view on the window for bare views and cells.
  std::shared_ptr<plat::View> host() {
    if (!host_) {
      auto page = std::make_shared<plat::ViewController>();
      window->setRootViewController(page);
      host_ = page->view();
      page_ = page;
    }
    return host_;
  }
  void addToWindow(const std::shared_ptr<plat::View>& view) {
    host()->addSubview(view);
    ui->settle();
  }

 private:
  std::shared_ptr<plat::View> host_;
  std::shared_ptr<plat::ViewController> page_;
};
