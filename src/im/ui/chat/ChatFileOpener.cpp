#include "im/ui/chat/ChatFileOpener.h"

#include <atomic>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/ui/chat/MessageViewController.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/Screen.h"

namespace fs = std::filesystem;

ChatFileOpener::~ChatFileOpener() {
  previewDidDismiss();
}

bool ChatFileOpener::open(const std::shared_ptr<MessageViewController>& page, const std::string& source,
                          const std::string& name,
                          const std::shared_ptr<plat::PreviewControllerDataSource>& dataSource,
                          const std::shared_ptr<plat::PreviewControllerDelegate>& delegate) {
  if (!page) return false;
  const auto component = IMSAttachmentName::safeComponent(name);
  if (!component) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] no file name to open the file as");
    return false;
  }
  previewDidDismiss();
  static std::atomic<unsigned> opened{0};
  const fs::path folder =
      fs::path(plat::Sandbox::temporary()) / "ChatFileOpen" / std::to_string(opened.fetch_add(1) + 1);
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const fs::path target = folder / *component;
  if (ec || !fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) || ec) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] could not copy the file to open it: {}", ec.message());
    fs::remove_all(folder, ec);
    return false;
  }
  tmpURL_ = target.string();
  if (target.extension() == ".zip") {
    document_ = plat::DocumentInteractionController::interactionControllerWithURL(tmpURL_);
    document_->presentOpenInMenuFromRect(plat::Screen::main().bounds(), page->view(), true);
    return true;
  }
  previewFolder_ = folder.string();
  auto previewer = std::make_shared<plat::PreviewController>();
  previewer->dataSource = dataSource;
  previewer->delegate = delegate;
  page->presentViewController(previewer, true);
  return true;
}

void ChatFileOpener::previewDidDismiss() {
  if (previewFolder_.empty()) return;
  std::error_code ec;
  fs::remove_all(previewFolder_, ec);
  previewFolder_.clear();
}
