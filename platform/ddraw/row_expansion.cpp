#include "platform/ddraw/row_expansion.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define FLARNEX_X86 1
#endif

namespace {

typedef std::uint32_t FourPixels __attribute__((vector_size(16)));
typedef std::uint32_t EightPixels __attribute__((vector_size(32)));

// Writes the pixel to `Pixels` window pixels at once and moves on by its run only, so that the
// next block overwrites what this one wrote too many: no branch on the run's length.
template <typename Pixels>
std::uint32_t* StoreBlocks(const std::uint32_t* line, const int* runs, int count, std::uint32_t* out) {
  for (int x = 0; x < count; ++x) {
    const Pixels block = Pixels{} + line[x];
    std::memcpy(out, &block, sizeof block);
    out += runs[x];
  }
  return out;
}

#ifdef FLARNEX_X86

[[gnu::target("avx2")]] void PermuteEight(const std::uint32_t* line, const int* starts, const std::uint32_t* offsets,
                                          int width, std::uint32_t* out) {
  int t = 0;
  for (int v = 0; t + 8 <= width; ++v, t += 8) {
    const __m256i from = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + starts[v]));
    const __m256i lanes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(offsets + 8 * v));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + t), _mm256_permutevar8x32_epi32(from, lanes));
  }
  for (const int v = t / 8; t < width; ++t) out[t] = line[starts[v] + offsets[8 * v + (t & 7)]];
}

[[gnu::target("avx512f")]] void PermuteSixteen(const std::uint32_t* line, const int* starts,
                                               const std::uint32_t* offsets, int width, std::uint32_t* out) {
  for (int v = 0, t = 0; t < width; ++v, t += 16) {
    const int left = width - t;
    const __m512i from = _mm512_loadu_si512(line + starts[v]);
    const __m512i lanes = _mm512_loadu_si512(offsets + 16 * v);
    // The zero-masked permute: the plain one trips a false uninitialised-use warning in the
    // compiler's own header.
    const __m512i pixels = _mm512_maskz_permutexvar_epi32(__mmask16{0xFFFF}, lanes, from);
    const __mmask16 keep = left >= 16 ? __mmask16{0xFFFF} : static_cast<__mmask16>((1u << left) - 1);
    _mm512_mask_storeu_epi32(out + t, keep, pixels);
  }
}

#endif

}  // namespace

bool RowExpansion::Supported(Kind kind) {
#ifdef FLARNEX_X86
  if (kind == Kind::kPermutes8) return __builtin_cpu_supports("avx2");
  if (kind == Kind::kPermutes16) return __builtin_cpu_supports("avx512f");
  return true;
#else
  return kind == Kind::kBlocks;
#endif
}

RowExpansion::Kind RowExpansion::Fastest() {
  if (Supported(Kind::kPermutes16)) return Kind::kPermutes16;
  return Supported(Kind::kPermutes8) ? Kind::kPermutes8 : Kind::kBlocks;
}

const char* RowExpansion::NameOf(Kind kind) {
  switch (kind) {
    case Kind::kBlocks:
      return "blocks";
    case Kind::kPermutes8:
      return "permutes of 8";
    case Kind::kPermutes16:
      return "permutes of 16";
  }
  return "?";
}

RowExpansion::RowExpansion(const std::vector<int>& runs, Kind kind)
    : kind_(Supported(kind) ? kind : Kind::kBlocks), runs_(runs), width_(std::accumulate(runs.begin(), runs.end(), 0)) {
  // A narrowed row skips picture pixels, so a vector of window pixels may reach further than its
  // lanes: blocks serve it.
  const bool narrowed = std::find(runs_.begin(), runs_.end(), 0) != runs_.end();
  if (narrowed) kind_ = Kind::kBlocks;
  if (kind_ == Kind::kPermutes8) PlanPermutes(8);
  if (kind_ == Kind::kPermutes16) PlanPermutes(16);
  const int widest = runs_.empty() ? 0 : *std::max_element(runs_.begin(), runs_.end());
  blockPixels_ = widest <= 4 ? 4 : 8;
  int end = 0;  // where the block of picture pixel firstNearEnd_ starts
  while (firstNearEnd_ < static_cast<int>(runs_.size()) && end + blockPixels_ <= width_) {
    end += runs_[static_cast<std::size_t>(firstNearEnd_++)];
  }
  if (widest > 8) firstNearEnd_ = 0;  // runs that wide are filled one by one
}

void RowExpansion::PlanPermutes(int lanes) {
  std::vector<int> shown;  // the picture pixel of each window pixel
  for (std::size_t x = 0; x < runs_.size(); ++x) shown.insert(shown.end(), static_cast<std::size_t>(runs_[x]), static_cast<int>(x));
  for (int t = 0; t < width_; t += lanes) {
    const int start = shown[static_cast<std::size_t>(t)];
    vectorStarts_.push_back(start);
    for (int lane = 0; lane < lanes; ++lane) {
      // Lanes past the row's end repeat its last pixel; they are not stored.
      const int at = std::min(t + lane, width_ - 1);
      laneOffsets_.push_back(static_cast<std::uint32_t>(shown[static_cast<std::size_t>(at)] - start));
    }
  }
}

void RowExpansion::Expand(const std::uint32_t* line, std::uint32_t* out) const {
#ifdef FLARNEX_X86
  if (kind_ == Kind::kPermutes16) return PermuteSixteen(line, vectorStarts_.data(), laneOffsets_.data(), width_, out);
  if (kind_ == Kind::kPermutes8) return PermuteEight(line, vectorStarts_.data(), laneOffsets_.data(), width_, out);
#endif
  const int* runs = runs_.data();
  if (blockPixels_ == 4) {
    out = StoreBlocks<FourPixels>(line, runs, firstNearEnd_, out);
  } else {
    out = StoreBlocks<EightPixels>(line, runs, firstNearEnd_, out);
  }
  for (std::size_t x = static_cast<std::size_t>(firstNearEnd_); x < runs_.size(); ++x) out = std::fill_n(out, runs[x], line[x]);
}
