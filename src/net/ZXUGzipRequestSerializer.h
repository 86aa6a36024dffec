#pragma once
// Gzips the body of the request the wrapped serializer makes and marks it with
// "Content-Encoding: gzip". A request without body goes out unchanged apart from this
// serializer's header fields; when compression fails the body stays as it was and the error is
// reported.

#include <memory>

#include "platform/net/HTTPRequestSerializer.h"

class ZXUGzipRequestSerializer : public plat::HTTPRequestSerializer {
 public:
  explicit ZXUGzipRequestSerializer(std::shared_ptr<plat::HTTPRequestSerializer> serializer)
      : serializer_(std::move(serializer)) {}
  static std::shared_ptr<ZXUGzipRequestSerializer> serializerWithSerializer(
      std::shared_ptr<plat::HTTPRequestSerializer> serializer) {
    return std::make_shared<ZXUGzipRequestSerializer>(std::move(serializer));
  }

  const std::shared_ptr<plat::HTTPRequestSerializer>& serializer() const { return serializer_; }

  std::optional<plat::URLRequest> requestBySerializingRequest(const plat::URLRequest& request,
                                                              const plat::Value& parameters,
                                                              plat::Error* error = nullptr) override;
  std::shared_ptr<plat::HTTPRequestSerializer> copy() const override;

 private:
  std::shared_ptr<plat::HTTPRequestSerializer> serializer_;
};
