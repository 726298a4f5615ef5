// A converted picture row widened to the width of its place in the window, nearest: each picture
// pixel goes to its run of window pixels. Where the processor has the vector permutes, a whole
// vector of window pixels is picked from the row at once; otherwise each picture pixel is stored
// as one block over its run.
#pragma once

#include <cstdint>
#include <vector>

class RowExpansion {
 public:
  enum class Kind {
    kBlocks,      // one overlapping 4- or 8-pixel store per picture pixel
    kPermutes8,   // 8 window pixels per permute (AVX2)
    kPermutes16,  // 16 window pixels per permute (AVX-512)
  };
  static bool Supported(Kind kind);
  static Kind Fastest();
  static const char* NameOf(Kind kind);

  // runs[x]: how many window pixels show picture pixel x; they add up to the width.
  RowExpansion(const std::vector<int>& runs, Kind kind = Fastest());

  // The form in use: the permutes serve only rows that are widened, not narrowed.
  Kind GetKind() const { return kind_; }
  // How many pixels past the row's end may be read: the row given to Expand has room for them.
  static constexpr int kLineSlack = 16;
  void Expand(const std::uint32_t* line, std::uint32_t* out) const;

 private:
  void PlanPermutes(int lanes);

  Kind kind_;
  std::vector<int> runs_;
  int width_ = 0;
  // Blocks: the first picture pixel whose block would reach past the window row's part.
  int firstNearEnd_ = 0;
  int blockPixels_ = 4;
  // Permutes: for each vector of window pixels, the first picture pixel it shows and, for each
  // lane, how far on from it the lane's pixel is.
  std::vector<int> vectorStarts_;
  std::vector<std::uint32_t> laneOffsets_;
};
