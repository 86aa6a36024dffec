#pragma once
// The quick-look previewer and the document "open in" menu, headless. The previewer asks its data
// source for its item (a local file path) when it appears and keeps what the file held then, so a
// test reads what the person would see; when it is dismissed its delegate hears it. The menu
// records where it was presented from; nothing is opened.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace plat {

class PreviewController;

class PreviewControllerDataSource {
 public:
  virtual ~PreviewControllerDataSource() = default;
  virtual long numberOfPreviewItems(PreviewController& controller) = 0;
  // The local path of the item.
  virtual std::string previewItemAtIndex(PreviewController& controller, long index) = 0;
};

class PreviewControllerDelegate {
 public:
  virtual ~PreviewControllerDelegate() = default;
  virtual void previewControllerDidDismiss(PreviewController& /*controller*/) {}
};

class PreviewController : public ViewController {
 public:
  std::string className() const override { return "QLPreviewController"; }

  std::weak_ptr<PreviewControllerDataSource> dataSource;
  std::weak_ptr<PreviewControllerDelegate> delegate;

  // The item shown and its bytes as they were read when the previewer appeared.
  const std::string& currentItemPath() const { return itemPath_; }
  const std::optional<std::string>& shownContent() const { return content_; }
  void reloadData();

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  std::string itemPath_;
  std::optional<std::string> content_;
  bool dismissing_ = false;
};

class DocumentInteractionController : public Object {
 public:
  std::string className() const override { return "UIDocumentInteractionController"; }
  static std::shared_ptr<DocumentInteractionController> interactionControllerWithURL(std::string path);

  const std::string& path() const { return path_; }
  // Answers whether apps were found; the stand-in always finds one and records the call.
  bool presentOpenInMenuFromRect(Rect rect, const std::shared_ptr<View>& inView, bool animated);
  bool isMenuShown() const { return shown_; }
  Rect presentedFrom() const { return from_; }
  void dismissMenuAnimated(bool animated);

  // Every menu presented since the last reset (tests).
  static std::vector<std::string> presentedPaths();
  static void reset();

 private:
  std::string path_;
  bool shown_ = false;
  Rect from_;
};

}  // namespace plat
