/*
 * Puts a link to a downloaded file into a numbered temporary folder and shows it in the "open in"
 * menu or the previewer. Opening first clears the folder of the previous preview, and closing or
 * destroying the opener clears the last one.
 */
#include "im/ui/chat/ChatFileOpener.h"

#include <atomic>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/IMSAttachmentName.h"
#include "im/ui/chat/MessageViewController.h"
#include "platform/files/BoundedFileRead.h"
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
  // Checked before the earlier preview is removed, so a refused name leaves that preview
  // untouched.
  const auto component = IMSAttachmentName::safeComponent(name);
  if (!component) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] no file name to open the file as");
    return false;
  }
  previewDidDismiss();
  // Shared by all openers, so two of them never use the same folder within one run.
  static std::atomic<unsigned> opened{0};
  const fs::path folder =
      fs::path(plat::Sandbox::temporary()) / "ChatFileOpen" / std::to_string(opened.fetch_add(1) + 1);
  // Numbering restarts at 1 with each launch, so a folder of that number may remain from an
  // earlier run.
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const fs::path target = folder / *component;
  plat::BoundedReadFailure failure{};
  const bool placed = !ec && plat::linkForOpening(source, folder.string(), *component, &failure);
  if (!placed && failure == plat::BoundedReadFailure::NotFound) {
    ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] the file to open is not there");
    fs::remove_all(folder, ec);
    return false;
  }
  if (!placed) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] the file to open is no file of the app's folders");
  // What could not be put there leaves the name holding nothing: the previewer says so.
  tmpURL_ = target.string();
  // The comparison is case-sensitive: "a.zip" goes to the menu, "a.ZIP" to the previewer.
  if (placed && target.extension() == ".zip") {
    document_ = plat::DocumentInteractionController::interactionControllerWithURL(tmpURL_);
    document_->presentOpenInMenuFromRect(plat::Screen::main().bounds(), page->view(), true);
    return true;
  }
  // Recorded for previews alone, which is why previewDidDismiss leaves a zip's link in place.
  previewFolder_ = folder.string();
  auto previewer = std::make_shared<plat::PreviewController>();
  previewer->dataSource = dataSource;
  previewer->delegate = delegate;
  page->presentViewController(previewer, true);
  return true;
}

void ChatFileOpener::previewDidDismiss() {
  // Makes repeated calls harmless, such as a dismissal followed by the destructor.
  if (previewFolder_.empty()) return;
  std::error_code ec;
  fs::remove_all(previewFolder_, ec);
  previewFolder_.clear();
}
