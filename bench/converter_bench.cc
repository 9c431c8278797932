// Micro-benchmarks of the converter, each beside a memcpy of the same output size in the same
// binary: the ratio between the two holds on a noisy machine where the absolute times do not.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "convert.h"
#include "encoding.h"
#include "scratch_dir.h"

namespace {

// The longest drawing: 151 rows of 216 cells, each row with its mark, 32,767 stream characters.
constexpr int kRows = 151, kCells = 216;

std::string LargestDrawing() {
  std::string drawing;
  for (int row = 0; row < kRows; ++row) {
    for (int cell = 0; cell < kCells; ++cell) drawing += (row + cell) % 3 == 0 ? ' ' : '*';
    drawing.back() = '*';
    drawing += '\n';
  }
  return drawing;
}

std::string LargestStream() {
  std::string stream;
  for (char c : LargestDrawing()) stream += c == '\n' ? '<' : c;
  stream.back() = 'X';
  return stream;
}

constexpr std::size_t kOutputSize = 2 * 32767 - 1;

void BM_Memcpy(benchmark::State& state) {
  std::string from(static_cast<std::size_t>(state.range(0)), '1'), to(from.size(), '\0');
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Memcpy)->Arg(kOutputSize);

void BM_EncodeAndJoin(benchmark::State& state) {
  const std::string stream = LargestStream();
  for (auto _ : state) {
    std::string list =
        *glyphcast::MitKommas(std::get<std::string>(*glyphcast::TauscheZeichen(stream)));
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kOutputSize));
}
BENCHMARK(BM_EncodeAndJoin);

// One whole conversion on disk: read, encode, write through a temporary file, replace.
void BM_ConvertLargest(benchmark::State& state) {
  glyphcast::test_support::ScratchDir dir(/*enter=*/true);
  dir.Write("pic.txt", LargestDrawing());
  for (auto _ : state) {
    auto outcome = glyphcast::Convert("pic.txt");
    if (!std::holds_alternative<glyphcast::Converted>(outcome)) {
      state.SkipWithError("conversion failed");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kOutputSize));
}
BENCHMARK(BM_ConvertLargest);

}  // namespace

BENCHMARK_MAIN();
