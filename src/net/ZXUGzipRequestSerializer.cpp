#include "net/ZXUGzipRequestSerializer.h"

#include "foundation/categories/ZXUDataCompress.h"

std::optional<plat::URLRequest> ZXUGzipRequestSerializer::requestBySerializingRequest(
    const plat::URLRequest& request, const plat::Value& parameters, plat::Error* error) {
  plat::Error wrappedError;
  std::optional<plat::URLRequest> built =
      serializer_ ? serializer_->requestBySerializingRequest(request, parameters, &wrappedError) : request;
  if (!built) {
    plat::setError(error, wrappedError);
    return std::nullopt;
  }
  plat::URLRequest out = *built;
  for (const auto& [field, value] : HTTPRequestHeaders()) {
    if (!request.hasHTTPHeaderField(field)) out.setValue(value, field);
  }
  if (!wrappedError && !out.body.empty()) {
    plat::Error compressionError;
    if (auto compressed = zxu_dataByGZipCompressing(out.body, &compressionError)) {
      out.setValue("gzip", "Content-Encoding");
      out.body = std::move(*compressed);
    } else {
      plat::setError(error, compressionError);
    }
  }
  if (wrappedError) plat::setError(error, wrappedError);
  return out;
}

std::shared_ptr<plat::HTTPRequestSerializer> ZXUGzipRequestSerializer::copy() const {
  return std::make_shared<ZXUGzipRequestSerializer>(serializer_);
}
