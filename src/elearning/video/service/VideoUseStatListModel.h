#pragma once
// The per-video use statistics of a course ("v6/<project>/<target>/<course>/Course/
// GetVideoUseStatList"): dictionaries with "ResourceId" and "LikeCount". A new call cancels any
// running one. Answers accumulate: every record of each answer is appended to contentArray,
// which is never emptied.

#include <cstdint>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class VideoUseStatListModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "VideoUseStatListRespone";

  std::string modelClassName() const override { return "VideoUseStatListModel"; }

  void load() override;
  void ApiRoutine(appfw::Message& message) override;

  void getVideoUseStatList(std::int64_t targetId, std::int64_t courseId);

  const plat::Value& contentArray() const { return contentArray_; }

 private:
  plat::Value contentArray_;
};
