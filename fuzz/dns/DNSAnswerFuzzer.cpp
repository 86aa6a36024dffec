// DNS replies from the wire, read as the answer to a query for "campus.test" whose id is the
// reply's own (so the fuzzer gets past the id check).
#include <cstddef>
#include <cstdint>

#include "net/dns/DNSMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint16_t id = size >= 2 ? static_cast<std::uint16_t>(data[0] << 8 | data[1]) : 0;
  const dns::Answer answer = dns::parseAnswer(data, size, id, "campus.test");
  for (const auto& record : answer.records)
    (void)dns::dottedAddress(record.data);
  return 0;
}
