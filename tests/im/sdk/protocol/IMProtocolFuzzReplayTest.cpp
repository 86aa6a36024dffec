// Replays the fuzz corpus, its truncations and bit flips, and seeded random bytes through the
// fuzz input routine, so the same promises are checked where no fuzzer is built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "IMProtocolFuzzInput.h"

namespace {

void feed(const std::string& bytes) {
  IMProtocolFuzzOne(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::string> corpus() {
  std::vector<std::string> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(CAMPUS_IM_PROTOCOL_CORPUS_DIR)) {
    std::ifstream file(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return inputs;
}

TEST(IMProtocolFuzzReplay, CorpusAndItsMutationsParseWithoutACrash) {
  const auto inputs = corpus();
  ASSERT_FALSE(inputs.empty());
  std::mt19937 random(20240521);
  for (const std::string& input : inputs) {
    feed(input);
    for (std::size_t cut = 0; cut < input.size(); ++cut)
      feed(input.substr(0, cut));
    for (int flip = 0; flip < 24 && !input.empty(); ++flip) {
      std::string mutated = input;
      mutated[random() % mutated.size()] ^= static_cast<char>(1u << (random() % 8));
      feed(mutated);
    }
  }
}

TEST(IMProtocolFuzzReplay, RandomBytesParseWithoutACrash) {
  std::mt19937 random(7);
  for (int round = 0; round < 800; ++round) {
    std::string bytes(random() % 96, '\0');
    for (char& c : bytes)
      c = static_cast<char>(random());
    feed(bytes);
  }
}

}  // namespace
