#pragma once
// One like or one play of a video ("v6/<project>/<target>/<course>/Course/AddVideoLikeCount" or
// ".../AddVideoPlayCount", form field "videoId"). A new call of a kind cancels a running call of
// the same kind, so a second tap while the first like is on the way counts once. The player
// looks only at success (the answer's top-level "Result" arrives under "Data" and stays empty).

#include <cstdint>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "platform/base/Value.h"

class AddVideoCountModel : public SinglePageModel {
 public:
  void load() override;
  void ApiRoutine(appfw::Message& message) override;

  const plat::Value& result() const { return result_; }

 protected:
  // The response class name and the last path step of the counter.
  AddVideoCountModel(const char* responseClass, const char* operation)
      : responseClass_(responseClass), operation_(operation) {}
  void send(std::int64_t targetId, std::int64_t courseId, const std::string& videoId);

 private:
  const char* responseClass_;
  const char* operation_;
  plat::Value result_;
};

class AddVideoLikeCountModel : public AddVideoCountModel {
 public:
  static constexpr const char* kResponseClass = "AddVideoLikeCountRespone";
  AddVideoLikeCountModel() : AddVideoCountModel(kResponseClass, "AddVideoLikeCount") {}
  std::string modelClassName() const override { return "AddVideoLikeCountModel"; }

  void AddVideoLikeCount(std::int64_t targetId, std::int64_t courseId, const std::string& videoId) {
    send(targetId, courseId, videoId);
  }
};

class AddVideoPlayCountModel : public AddVideoCountModel {
 public:
  static constexpr const char* kResponseClass = "AddVideoPlayCountRespone";
  AddVideoPlayCountModel() : AddVideoCountModel(kResponseClass, "AddVideoPlayCount") {}
  std::string modelClassName() const override { return "AddVideoPlayCountModel"; }

  // Sent once per opening of a video.
  void AddVideoPlayCount(std::int64_t targetId, std::int64_t courseId, const std::string& videoId) {
    send(targetId, courseId, videoId);
  }
};
