// The 8-to-32-bit conversion of presented frames, in the fastest form the processor runs. Every
// form gives exactly the pixels of the plain table lookup (palette_table.h); each keeps its
// tables from the palette and makes them again only when the entries change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ddraw/palette_table.h"

class ArgbConverter {
 public:
  enum class Kind {
    kPlain,       // one 32-bit table entry per index
    kPairs,       // a 16-bit pair of indices gives two pixels from a table of 65536
    kBytePlanes,  // 64 indices at a time through the table's byte planes (AVX-512 VBMI)
  };
  static bool Supported(Kind kind);
  // The fastest form this processor runs.
  static Kind Fastest();
  static const char* NameOf(Kind kind);

  explicit ArgbConverter(Kind kind = Fastest());

  Kind GetKind() const { return kind_; }
  // The 256 entries in force; the tables follow them when they differ from the last ones.
  void SetEntries(const PALETTEENTRY* entries);
  const ArgbTable& Table() const { return tables_->argb; }

  // width indices into width pixels.
  void ConvertRow(const BYTE* in, DWORD width, std::uint32_t* out) const;
  // width x height indices, rows sourcePitch bytes apart, into 32-bit pixels whose rows are
  // targetPitch bytes apart.
  void Convert(const BYTE* source, LONG sourcePitch, DWORD width, DWORD height, std::uint32_t* target,
               std::size_t targetPitch) const;

 private:
  // The tables of every form; the pair table (512 KB) is made only for kPairs.
  struct Tables {
    alignas(64) ArgbTable argb;
    alignas(64) BYTE planes[3][256];  // blue, green and red of every entry
    PALETTEENTRY entries[256];        // what the tables were made from
    std::unique_ptr<std::uint32_t[]> pairs;  // for kPairs: both pixels of [first | second << 8]
  };

  Kind kind_;
  bool made_ = false;
  std::unique_ptr<Tables> tables_;
};
