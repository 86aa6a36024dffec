#include "im/sdk/core/socket/IMProtobufPacketHeaderParser.h"

#include "im/sdk/core/socket/Parser.h"

namespace {

std::uint16_t swap16(std::uint16_t v) {
  return static_cast<std::uint16_t>((v >> 8) | (v << 8));
}

std::uint32_t swap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

}  // namespace

void IMProtobufPacketHeaderParser::appendHeader(const IMPacketHeaderProtobuf& header, std::string& bytes) {
  // The byte helpers write big-endian; swapping first gives the little-endian wire order.
  Parser::appendUInt16(swap16(header.flag), bytes);
  Parser::appendUInt8(header.ver, bytes);
  Parser::appendUInt8(header.op, bytes);
  Parser::appendUInt32(swap32(header.body_size), bytes);
}

bool IMProtobufPacketHeaderParser::appendData(std::string_view bytes, IMPacketHeaderProtobuf& header) {
  if (bytes.size() < IMPacketHeaderProtobuf::kLength) return false;
  std::size_t loc = 0;
  const auto flag = Parser::parseDataToUInt16(bytes, loc);
  const auto ver = Parser::parseDataToUInt8(bytes, loc);
  const auto op = Parser::parseDataToUInt8(bytes, loc);
  const auto length = Parser::parseDataToUInt32(bytes, loc);
  header.flag = swap16(*flag);
  header.ver = *ver;
  header.op = *op;
  header.body_size = swap32(*length);
  return true;
}
