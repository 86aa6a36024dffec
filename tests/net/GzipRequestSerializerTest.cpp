/*
 * Checks that the gzip serializer, wrapped around a JSON one, compresses bodies and labels them,
 * leaves a request without a body alone, and lets fields already set on a request win over its
 * own. One test sends through a manager to a live loopback server, the other calls the serializer
 * directly.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "net/NetTestSupport.h"
#include "net/ZXUGzipRequestSerializer.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "support/StopOnExit.h"

namespace {

// What the server got, inflated when it came compressed (the test server may already have
// inflated it).
std::string inflated(const std::string& body) {
  // JSON text cannot start with 0x1f, the first byte of a gzip stream, so such a body is taken as
  // already inflated and returned unchanged.
  if (body.size() < 2 || static_cast<unsigned char>(body[0]) != 0x1f) return body;
  z_stream stream{};
  // 15 is zlib's largest window, and adding 16 makes it expect a gzip header instead of a zlib
  // one.
  inflateInit2(&stream, 15 + 16);
  std::string out(body.size() * 20 + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string();
}

class GzipTest : public NetTest {};

TEST_F(GzipTest, BodiesGoOutCompressedAndTheServerInflatesThem) {
  std::string received;
  std::string encoding;
  server.post("/upload", [&](const auto& request, auto& response) {
    received = inflated(request.body);
    encoding = request.header("Content-Encoding");
    response.body = "{}";
    response.contentType = "application/json";
  });
  // Declared after the two strings the upload handler writes by reference, so it is destroyed
  // before they are.
  const support::StopOnExit stopFirst(server);
  server.get("/plain", [](const auto&, auto& response) {
    response.body = "{}";
    response.contentType = "application/json";
  });
  ZXUHttpRequestOperationManager manager(server.baseUrl());
  manager.setRequestSerializer(
      ZXUGzipRequestSerializer::serializerWithSerializer(std::make_shared<plat::JSONRequestSerializer>()));
  const auto body = plat::Value::dictionary({{"text", std::string(2000, 'z')}, {"n", 1}});
  plat::Error error;
  // The synchronous call returns once the answer is in, by which time the handler has filled both
  // strings, so they are read without a lock.
  ASSERT_TRUE(manager.POSTSynchronous("upload", body, &error));
  EXPECT_FALSE(error) << error;
  EXPECT_EQ(encoding, "gzip");
  EXPECT_EQ(plat::Value::fromJSON(received), body);

  // A GET carries its parameters in the query, so there is no body to compress and no
  // Content-Encoding may be claimed.
  auto get = manager.GETSynchronous("plain", plat::Value::dictionary({{"a", 1}}), &error);
  EXPECT_FALSE(get->request().hasHTTPHeaderField("Content-Encoding"));
  EXPECT_TRUE(get->request().body.empty());
}

TEST(GzipSerializer, AddsItsOwnFieldsOnlyWhereTheRequestHasNone) {
  auto gzip =
      ZXUGzipRequestSerializer::serializerWithSerializer(std::make_shared<plat::JSONRequestSerializer>());
  gzip->setValue("campus", "User-Agent");
  plat::URLRequest request("http://127.0.0.1/x", "PUT");
  auto built = gzip->requestBySerializingRequest(request, plat::Value::dictionary({{"a", 1}}));
  ASSERT_TRUE(built);
  EXPECT_EQ(built->valueForHTTPHeaderField("User-Agent"), "campus");
  EXPECT_EQ(built->valueForHTTPHeaderField("Content-Type"), "application/json");
  EXPECT_EQ(built->valueForHTTPHeaderField("Content-Encoding"), "gzip");
  // Now the request has its own User-Agent, so the serializer's "campus" is no longer filled in.
  request.setValue("mine", "User-Agent");
  EXPECT_EQ(gzip->requestBySerializingRequest(request, {})->valueForHTTPHeaderField("User-Agent"), "mine");
}

}  // namespace
