#pragma once
// The page-script module "PhotoSelector": "select" asks the user for the camera or the album
// (a sheet without title), answers {"file": [UUID, ...], "data": [Base64, ...], "result": true}
// with each picture fitted into "previewZoom" and encoded (PNG when it has transparency, else
// JPEG at 0.51), and keeps each picture, fitted into "zoom", in the image cache under
// "<UUID>.png" or "<UUID>.jpg" for "cs" to upload. Cancelling anywhere answers "User Cancel";
// a denied camera shows why and answers a failure; an unreadable album answers and shows its
// text.
//
// Every call keeps its own page, context and sizes, so a second page's call leaves the first
// one's answer alone; each call is answered at most once.

#include <memory>
#include <set>
#include <string>

#include "platform/base/SelectorTable.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"
#include "web/kit/KQPJSExport.h"

class KQPNativeContext;
class KQPPhotoSelection;

// select
extern const KQPJSProtocol KQPMainComponentJSInterface;

class KQPMainComponentJSBridge : public KQPJSExport {
 public:
  static constexpr const char* kName = "PhotoSelector";
  static constexpr const char* kUserCancel = "User Cancel";
  static constexpr long long kPhotoSettingErrorCode = -3311;
  static constexpr double kJPEGQuality = 0.51;
  static constexpr const char* kImageCacheNamespace = "com.jw.vqj.js";

  KQPMainComponentJSBridge();
  ~KQPMainComponentJSBridge() override;
  std::string className() const override { return "KQPMainComponentJSBridge"; }
  std::string adoptingClassName() const override { return "KQPMainComponentJSBridge"; }
  std::vector<const KQPJSProtocol*> adoptedProtocols() const override {
    return {&KQPMainComponentJSInterface};
  }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  // {"multi", "previewZoom": {"x", "y"}, "zoom": {"x", "y"}}; answered later.
  plat::Value select(const plat::Value& context, const plat::Value& param);

  // The picture fitted into the box, keeping its proportions (a small one is enlarged); the
  // picture itself for a box with a 0 side or of its own size.
  static plat::Image imageScaleWithSameProportion(const plat::Image& image, plat::Size box);
  // Whether any pixel is not fully opaque.
  static bool hasAlpha(const plat::Image& image);
  // {"file": new upper-case UUID, "data": Base64 of the encoded picture fitted into `preview`}.
  static plat::Value infoDictionaryWithImage(const plat::Image& image, plat::Size preview);
  // Stores the picture fitted into `zoom` under "<UUID>.png|jpg" and records its file.
  static void saveImage(const plat::Image& image, const std::string& uuid, plat::Size zoom);

  // Calls whose answer is still to come.
  std::size_t pendingCalls() const { return pending_->size(); }

 private:
  std::shared_ptr<std::set<std::shared_ptr<KQPPhotoSelection>>> pending_;
};
