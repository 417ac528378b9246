// Runs a fuzz target without libFuzzer: a fixed-seed stream of random buffers, plus
// mutations of every file under tests/data/fuzz/<target>/ when that folder exists.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <vector>

// Replays the seed files unchanged, then feeds the target generated buffers, all in one process,
// so whatever the target keeps in statics carries over from input to input. An abort in the target
// ends the run before the closing count is printed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz_driver {

std::vector<std::vector<uint8_t>> LoadSeeds(const std::filesystem::path& dir) {
  std::vector<std::vector<uint8_t>> seeds;
  std::error_code ec;
  // A missing folder gives no seeds rather than an error, and main then uses random buffers alone.
  if (!std::filesystem::is_directory(dir, ec)) return seeds;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

}  // namespace fuzz_driver

int main(int argc, char** argv) {
  const long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
  std::string name = std::filesystem::path(argv[0]).filename().string();
  // A program named fuzz_hic_statement reads data/fuzz/hic_statement, relative to the working
  // directory.
  if (name.rfind("fuzz_", 0) == 0) name = name.substr(5);
  auto seeds = fuzz_driver::LoadSeeds(std::filesystem::path("data/fuzz") / name);
  std::mt19937_64 rng(20070630);
  for (auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  for (long i = 0; i < runs; ++i) {
    std::vector<uint8_t> buf;
    // With seeds loaded, runs 0, 4, 8 and so on still get a fresh random buffer; the others mutate
    // a seed.
    if (!seeds.empty() && (i % 4) != 0) {
      buf = seeds[rng() % seeds.size()];
      const int edits = 1 + static_cast<int>(rng() % 8);
      // Case 1 can cut the buffer to nothing; another edit would then take a remainder by zero, so
      // editing stops.
      for (int k = 0; k < edits && !buf.empty(); ++k) {
        switch (rng() % 4) {
          case 0: buf[rng() % buf.size()] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
          case 1: buf.resize(rng() % (buf.size() + 1)); break;
          case 2: buf[rng() % buf.size()] = static_cast<uint8_t>(rng()); break;
          default: buf.insert(buf.begin() + static_cast<long>(rng() % buf.size()), static_cast<uint8_t>(rng())); break;
        }
      }
    } else {
      buf.resize(rng() % 512);
      for (auto& b : buf) b = static_cast<uint8_t>(rng());
    }
    LLVMFuzzerTestOneInput(buf.data(), buf.size());
  }
  std::cout << name << ": " << runs + static_cast<long>(seeds.size()) << " inputs, no crash\n";
  return 0;
}
