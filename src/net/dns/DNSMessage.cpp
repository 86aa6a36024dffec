/*
 * Writes a one-question A query and reads the reply to it through a bounds-checked cursor.
 * parseAnswer takes the header first, then the repeated question, then the error flags, and only
 * then the records; each step relies on the cursor standing where the one before left it. Names
 * are compared after folding, so case and one final dot do not matter. Nothing is kept between
 * calls.
 */
#include "net/dns/DNSMessage.h"

#include <cctype>

namespace dns {
namespace {

std::string normalizedName(std::string_view name) {
  std::string text(name);
  if (!text.empty() && text.back() == '.') text.pop_back();
  // tolower is undefined for negative values, so bytes above 127 go through unsigned char first.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// `at` never passes `size`. A failed read may already have moved `at` (u32 can take its first
// half), so a caller must give up at the first false.
struct Reader {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at = 0;

  bool u16(std::uint16_t& out) {
    if (at + 2 > size) return false;
    // High byte first: bytes 0x01, 0x02 give 258.
    out = static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
    at += 2;
    return true;
  }
  bool u32(std::uint32_t& out) {
    std::uint16_t high = 0;
    std::uint16_t low = 0;
    if (!u16(high) || !u16(low)) return false;
    out = static_cast<std::uint32_t>(high) << 16 | low;
    return true;
  }
  // A possibly compressed name; `at` moves past its bytes in place.
  bool name(std::string& out) {
    out.clear();
    std::size_t position = at;
    bool jumped = false;
    int jumps = 0;
    for (;;) {
      if (position >= size) return false;
      const std::uint8_t length = bytes[position];
      if ((length & 0xC0) == 0xC0) {
        // A pointer may lead back to itself or to an earlier one; the 33rd jump fails, which ends
        // such a loop.
        if (position + 1 >= size || ++jumps > 32) return false;
        // The low six bits and the next byte form an offset from the start of the message: 0xC0
        // 0x0C gives 12, the first byte after the header.
        const std::size_t target = static_cast<std::size_t>(length & 0x3F) << 8 | bytes[position + 1];
        // Only the first pointer sets `at`, because the bytes read after a jump belong to another
        // place in the message.
        if (!jumped) at = position + 2;
        jumped = true;
        position = target;
        continue;
      }
      // With 11 handled above, top bits 01 and 10 are neither a label length nor a pointer.
      if ((length & 0xC0) != 0) return false;
      if (length == 0) {
        if (!jumped) at = position + 1;
        return true;
      }
      if (position + 1 + length > size || out.size() + length + 1 > 255) return false;
      if (!out.empty()) out += '.';
      out.append(reinterpret_cast<const char*>(bytes + position + 1), length);
      position += 1 + length;
    }
  }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeQuery(std::uint16_t id, std::string_view name) {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  if (name.empty() || name.size() > 253) return std::nullopt;
  // Twelve header bytes, high byte first: id 0x1234 goes out as 0x12, 0x34. The pair 0, 1 counts
  // one question; the other three counts stay zero.
  std::vector<std::uint8_t> out = {static_cast<std::uint8_t>(id >> 8),
                                   static_cast<std::uint8_t>(id & 0xFF),
                                   0x01,
                                   0x00,
                                   0,
                                   1,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0};
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t dot = name.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? name.size() : dot;
    const std::size_t length = end - start;
    if (length == 0 || length > 63) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), name.begin() + static_cast<std::ptrdiff_t>(start),
               name.begin() + static_cast<std::ptrdiff_t>(end));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // The empty label ends the name; type and class follow as two bytes each.
  out.push_back(0);
  out.insert(out.end(), {0, kTypeA, 0, kClassIN});
  return out;
}

Answer parseAnswer(const std::uint8_t* bytes, std::size_t size, std::uint16_t id, std::string_view name) {
  Answer answer;
  Reader reader{bytes, size};
  std::uint16_t replyId = 0, flags = 0, questions = 0, answers = 0, authorities = 0, additionals = 0;
  if (!reader.u16(replyId) || !reader.u16(flags) || !reader.u16(questions) || !reader.u16(answers) ||
      !reader.u16(authorities) || !reader.u16(additionals)) {
    answer.status = AnswerStatus::NotOurs;
    return answer;
  }
  const bool isResponse = (flags & 0x8000) != 0;
  // Flags 0x8180 read as a response with opcode 0 and no error; 0x8183 differs only in its error
  // code, 3.
  const unsigned opcode = (flags >> 11) & 0x0F;
  if (replyId != id || !isResponse || opcode != 0 || questions != 1) {
    answer.status = AnswerStatus::NotOurs;
    return answer;
  }
  std::string questionName;
  std::uint16_t questionType = 0, questionClass = 0;
  // These reads also bring the cursor to the first answer record, so they must come before the
  // loop.
  if (!reader.name(questionName) || !reader.u16(questionType) || !reader.u16(questionClass) ||
      normalizedName(questionName) != normalizedName(name) || questionType != kTypeA ||
      questionClass != kClassIN) {
    answer.status = AnswerStatus::NotOurs;
    return answer;
  }
  const bool truncated = (flags & 0x0200) != 0;
  const unsigned rcode = flags & 0x0F;
  // Tested only after the question has matched, so an error reply to some other query is NotOurs
  // and not Failed.
  if (truncated || rcode != 0) return answer;  // Failed

  // Set before the loop: a reply with no records is Accepted with an empty list, and a broken
  // record keeps those before it.
  answer.status = AnswerStatus::Accepted;
  for (std::uint16_t i = 0; i < answers; ++i) {
    std::string owner;
    ResourceRecord record;
    std::uint16_t length = 0;
    if (!reader.name(owner) || !reader.u16(record.type) || !reader.u16(record.klass) ||
        !reader.u32(record.ttl) || !reader.u16(length) || reader.at + length > size) {
      break;
    }
    // Records of every type are kept, so the caller has to look at `type`; the owner name is read
    // only to get past it.
    record.data.assign(bytes + reader.at, bytes + reader.at + length);
    reader.at += length;
    answer.records.push_back(std::move(record));
  }
  return answer;
}

std::string dottedAddress(const std::vector<std::uint8_t>& data) {
  if (data.size() != 4) return {};
  return std::to_string(data[0]) + "." + std::to_string(data[1]) + "." + std::to_string(data[2]) + "." +
         std::to_string(data[3]);
}

}  // namespace dns
