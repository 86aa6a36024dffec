// The IM screens' pairs share one fixture, made before any pair runs and ended after the last.
#include "ChatBench.h"
#include "ChatScreens.h"
#include "common/BenchPair.h"

int main(int argc, char** argv) {
  int result = 0;
  {
    campus_bench::ChatScreens screens;
    campus_bench::registerChatPairs(screens);
    result = campus_bench::runBenchmarks(argc, argv);
  }
  return result;
}
