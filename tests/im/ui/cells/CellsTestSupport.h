#pragma once
// The message cells' tests: the IM shell's resources, signed-in user 1001 and manual clock, a
// visible window with a page the cells are put on, known senders (so no user lookup leaves the
// process), and the skin images the bubbles and the progress view draw.

#include <fstream>
#include <memory>
#include <string>

#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/shell/ShellTestSupport.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/RunMainUntil.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCEUserInfoCache.h"

// Records what a cell reports.
class RecordingCellDelegate : public MessageCellDelegate {
 public:
  void avatarDidClick(MessageCell& /*cell*/) override { journal.push_back("avatar tap"); }
  void avatarLongPress(MessageCell& /*cell*/) override { journal.push_back("avatar press"); }
  void actionTapOnChatContentView(MessageCell& /*cell*/) override { journal.push_back("bubble tap"); }
  void resendMessage(MessageCell& /*cell*/) override { journal.push_back("resend"); }
  std::vector<std::string> journal;
};

class CellsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Texts of the cells, added to this test's copy of the bundle.
    std::ofstream(resources + "/IMSComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << "\n\"MessageViewController_ShakeWindowText_Me\" = \"you shook\";\n"
           "\"MessageViewController_ShakeWindowText_Other\" = \"shook you\";\n"
           "\"MessageViewController_Recall_Message_ME\" = \"you recalled\";\n"
           "\"MessageViewController_Recall_Message_OTHERS\" = \"%@ recalled\";\n"
           "\"MessageViewController_Message_Stream_File\" = \"file %@\";\n"
           "\"MessageViewController_Message_Stream_Folder\" = \"folder %@\";\n";
    resetResources();
    resetUIState();
    window = std::make_shared<plat::Window>();
    window->makeKeyAndVisible();
    ui = std::make_unique<UIDriver>(window);
    page = std::make_shared<plat::ViewController>();
    ui->show(page);
    UCEUserInfoCache::resetSharedForTesting();
    for (const std::uint64_t uid : {kMe, kPeer}) {
      auto user = std::make_shared<UCUser>();
      user->setUid(uid);
      user->setNickName("user" + std::to_string(uid));
      UCEUserInfoCache::sharedUserInfoCache()->updateUserInfo(user, uid, false);
    }
  }
  void TearDown() override {
    UCEUserInfoCache::resetSharedForTesting();
    ui.reset();
    page.reset();
    window->setRootViewController(nullptr);
    window.reset();
    resetUIState();
    ShellTest::TearDown();
  }

  // Puts the shown cell on the page at the top, at the content view's height.
  template <class Cell>
  std::shared_ptr<Cell> place(const std::shared_ptr<Cell>& cell, double top = 0) {
    const plat::Rect content = cell->chatContentView()->frame();
    cell->setFrame({{0, top}, {content.size.width, content.size.height}});
    page->view()->addSubview(cell);
    ui->settle();
    return cell;
  }

  // Lets the background loaders and the main queue run until nothing is left (twice: an answer
  // hops from a loader to the main queue).
  void settleAll() {
    time.clock().settle();
    time.clock().settle();
  }

  template <class T>
  static std::shared_ptr<T> from(std::uint64_t sender, std::shared_ptr<T> message = std::make_shared<T>()) {
    message->sender = IMSURI::initWithStringUid(std::to_string(sender));
    return message;
  }

  // A PNG of `w` × `h` pixels of one grey in the sandbox; answers its path.
  std::string writePicture(const std::string& name, int w, int h, std::uint8_t grey = 200) {
    plat::Data pixels(static_cast<std::size_t>(w * h * 4), grey);
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4)
      pixels[alpha] = 255;
    const plat::Image image = plat::Image::fromPixels(w, h, std::move(pixels));
    const plat::Data png = image.encodePNG();
    const std::string path = sandbox.path(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
  }

  static constexpr std::uint64_t kPeer = 2002;
  std::shared_ptr<plat::Window> window;
  std::unique_ptr<UIDriver> ui;
  std::shared_ptr<plat::ViewController> page;
};
