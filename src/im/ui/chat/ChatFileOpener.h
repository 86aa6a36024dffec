#pragma once
// Opens a downloaded chat file for the file cell handlers: the file is put into a fresh folder of
// the temporary folder, under the last component of the sender's file name, so no name can place
// it elsewhere and no file left by an earlier open is what shows. It is linked there, never
// copied (a large file opens at once), and only when it is a regular file of the app's own
// folders: a link out of them, a pipe or a device is not opened, and the previewer says the file
// cannot be previewed. A file whose extension is exactly "zip" is offered to other apps through
// the "open in" menu (that link stays); any other is shown in the quick-look previewer, and its
// link goes when the previewer closes.

#include <memory>
#include <string>

#include "platform/preview/PreviewController.h"

class MessageViewController;

class ChatFileOpener {
 public:
  ~ChatFileOpener();

  // False when the name gives no file name or the file is not there (nothing is shown then).
  bool open(const std::shared_ptr<MessageViewController>& page, const std::string& source,
            const std::string& name, const std::shared_ptr<plat::PreviewControllerDataSource>& dataSource,
            const std::shared_ptr<plat::PreviewControllerDelegate>& delegate);
  // Removes the previewed copy; a failure is ignored.
  void previewDidDismiss();

  // The copy now previewed or offered ("" before the first open).
  const std::string& tmpURL() const { return tmpURL_; }
  // The "open in" controller while its menu is shown.
  const std::shared_ptr<plat::DocumentInteractionController>& document() const { return document_; }

 private:
  std::string tmpURL_;
  std::string previewFolder_;
  std::shared_ptr<plat::DocumentInteractionController> document_;
};
