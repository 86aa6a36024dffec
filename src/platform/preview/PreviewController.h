#pragma once
// The quick-look previewer and the document "open in" menu, headless. The previewer asks its data
// source for its item (a local file path) when it appears and shows it under a bar titled with the
// file's name, with a done button that closes it: a text file's text (UTF-8) in a scrolling text
// view, a picture fitted to the page, a PDF's pages, and for any other kind, or a file that is not
// there, a page with the name and a line saying it cannot be previewed. Of a text only the first
// kMaxReadBytes are read, so a large file cannot stall the page. A picture is read and decoded,
// and a PDF opened, off the main thread, with a spinning indicator meanwhile. Only a regular file
// of the app's own folders is read (see AppFile): a link out of them, a pipe or a device shows
// that it cannot be previewed. When it is dismissed its delegate hears it. The menu records where
// it was presented from; nothing is opened.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace plat {

class PDFDocument;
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
  // Loading: a picture or a PDF is being read off the main thread.
  enum class Kind { None, Loading, Text, Picture, PDF, Unsupported };
  static constexpr std::size_t kMaxReadBytes = 1 << 20;
  // A picture whose header gives more pixels than this is not decoded.
  static constexpr std::uint64_t kMaxPicturePixels = 40'000'000;
  static constexpr std::size_t kMaxPictureBytes = 64 << 20;

  std::string className() const override { return "QLPreviewController"; }

  std::weak_ptr<PreviewControllerDataSource> dataSource;
  std::weak_ptr<PreviewControllerDelegate> delegate;

  // The item shown and its first bytes (at most kMaxReadBytes) as they were read when the
  // previewer appeared; none for a file that is not there.
  const std::string& currentItemPath() const { return itemPath_; }
  const std::optional<std::string>& shownContent() const { return content_; }
  Kind shownKind() const { return kind_; }
  void reloadData();

  // What the page holds (null when it shows another kind).
  const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
  const std::shared_ptr<TextView>& textView() const { return textView_; }
  const std::shared_ptr<View>& contentView() const { return contentView_; }
  const std::shared_ptr<Label>& unsupportedNameLabel() const { return nameLabel_; }
  const std::shared_ptr<Label>& unsupportedMessageLabel() const { return messageLabel_; }
  const std::shared_ptr<ActivityIndicatorView>& loadingIndicator() const { return spinner_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void clearContent();
  void showText(const std::string& bytes, bool cut);
  // What a load off the main thread shows once it is done (on the main thread).
  using Shown = std::function<void(PreviewController& self)>;
  void loadOffMain(std::function<Shown()> work);
  void showPicture();
  void showDecodedPicture(Image picture);
  void showPDF();
  void showDocument(std::shared_ptr<PDFDocument> document);
  void showUnsupported();
  Rect contentFrame();

  std::string itemPath_;
  std::optional<std::string> content_;
  Kind kind_ = Kind::None;
  bool dismissing_ = false;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<TextView> textView_;
  std::shared_ptr<ViewController> pdfViewer_;
  std::shared_ptr<Label> nameLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::uint64_t loadTicket_ = 0;  // a load still running for an earlier item shows nothing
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
