#pragma once
// Turns an image address into an IM material (job service, "v1/im_material/images?image_url=
// <address>", POST). The address is percent-encoded as one query value, so its own "&", "?" or
// "#" cannot add to the request. A new call replaces a running one and first empties the
// results, so after a failure they read as empty texts.

#include <string>

#include "elearning/shell/core/BaseModel.h"

class ZUQGetImImageId : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "ZUQGetImImageIdResponse";

  std::string modelClassName() const override { return "ZUQGetImImageId"; }

  void load() override;
  void getIMImageUrlByUrl(const std::string& imageUrl);
  // Empties the results, so a share without a picture carries nothing of an earlier one.
  void clearResults();
  void ApiRoutine(appfw::Message& message) override;

  const std::string& material_id() const { return material_id_; }
  const std::string& source_id() const { return source_id_; }
  const std::string& md5() const { return md5_; }

 private:
  std::string material_id_;
  std::string source_id_;
  std::string md5_;
};
