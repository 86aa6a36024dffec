#pragma once
// Hex helpers and messages made by type name, so that wire cases can be written as tables.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "im/sdk/protocol/IMSchemaFiles.h"

// "0A 01 31" -> the three bytes; blanks are ignored.
inline std::string bytesFromHex(std::string_view hex) {
  std::string out;
  int high = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

inline std::string hexOf(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A fresh message of the schema type "X" (package impb); fails the test for an unknown name.
inline std::unique_ptr<google::protobuf::Message> newMessage(const std::string& type) {
  IMSchemaFiles::all();
  const auto* descriptor =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("impb." + type);
  EXPECT_NE(descriptor, nullptr) << "no schema message " << type;
  if (!descriptor) return nullptr;
  return std::unique_ptr<google::protobuf::Message>(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

// A message of `type` with the fields of `text` (protobuf text format) set; required fields may
// stay absent.
inline std::unique_ptr<google::protobuf::Message> messageFromText(const std::string& type,
                                                                  const std::string& text) {
  auto message = newMessage(type);
  if (!message) return nullptr;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, message.get())) << type << ": bad text " << text;
  return message;
}
