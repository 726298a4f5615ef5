/*
 * Lays out the raw bytes of string blocks and icon groups by hand, passes them to TableFromModule
 * as module resources and checks the table that comes back. Small writers append the numbers,
 * Block and Group arrange them as resource data, and Resource attaches a type and a name. Find and
 * Text then read the table. The byte buffers must outlive it, because entries passed through
 * unchanged are expected to point into them.
 */
#include "platform/win/resource_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Low byte first, and bits above the sixteenth are dropped: 0x12345 is written as 45 23.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 0x12345678 is written as 78 56 34 12.
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A string block as windres writes one: sixteen counted UTF-16 strings.
Bytes Block(const std::vector<std::u16string>& strings) {
  Bytes b;
  // Strings past the end of the list are written as a zero count, so an empty list still gives 16
  // * 2 = 32 bytes.
  for (std::size_t i = 0; i < 16; ++i) {
    const std::u16string s = i < strings.size() ? strings[i] : u"";
    // The count is in UTF-16 units, not characters: U+1F600 counts as 2. No terminator follows the
    // text.
    Put16(b, static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) Put16(b, c);
  }
  return b;
}

// The size is stated apart from the picture's bytes, so a test can build a group that contradicts
// them.
struct Picture {
  std::uint16_t id;
  std::uint32_t size;  // as the group gives it
};

// A group of pictures, each 16 x 16 with 32 bits.
Bytes Group(const std::vector<Picture>& pictures) {
  Bytes b;
  // The header is 0, the type 1 for icons, and the count. Each entry after it takes 4 + 2 + 2 + 4
  // + 2 = 14 bytes, ending in a picture's number.
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(pictures.size()));
  for (const Picture& p : pictures) {
    b.insert(b.end(), {16, 16, 0, 0});
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, p.size);
    Put16(b, p.id);
  }
  return b;
}

// A type and a name each by number, or by name when the number is 0.
ModuleResource Resource(std::uint16_t typeId, std::string typeName, std::uint16_t nameId, std::string name,
                        const Bytes& bytes) {
  ModuleResource r;
  r.typeId = typeId;
  r.typeName = std::move(typeName);
  r.nameId = nameId;
  r.name = std::move(name);
  r.bytes = bytes;
  return r;
}

// Type, number and name must all match, so a lookup by number finds only an entry with an empty
// name. The pointer leads into the table and lasts only as long as its elements stay in place.
const TableResource* Find(const std::vector<TableResource>& table, std::uint16_t type, std::uint16_t id,
                          const std::string& name = "") {
  for (const TableResource& e : table)
    if (e.typeId == type && e.nameId == id && e.name == name) return &e;
  return nullptr;
}

// An absent entry reads as "(missing)", so a failed comparison prints that instead of
// dereferencing null.
std::string Text(const TableResource* e) { return e ? std::string(e->bytes.begin(), e->bytes.end()) : "(missing)"; }
}  // namespace

TEST(ResourceForms, StringBlocksBecomeOneUtf8EntryPerString) {
  // Block 1 holds strings 0 to 15, block 3585 strings 57344 to 57359; string 0 has no place in a
  // table whose names are nonzero numbers.
  const Bytes first = Block({u"zero", u"Flarnex Screen Saver", u"", u"caf\u00e9 \U0001F600", {char16_t(0xD800), u'x'}});
  // (3585 - 1) * 16 = 57344, a number that fits 16 bits only when they are unsigned.
  const Bytes last = Block({u"Flarnex"});
  Bytes cut = Block({u"", u"whole", u"cut short"});
  // That is 20 bytes: an empty count, "whole" with its count, then a count of 9 followed by only
  // two characters.
  cut.resize(2 + 2 + 2 * 5 + 2 + 4);  // the third string runs past the block's end
  const ModuleResource module[] = {Resource(kTypeString, "", 1, "", first), Resource(kTypeString, "", 3585, "", last),
                                   Resource(kTypeString, "", 2, "", cut)};
  const std::vector<TableResource> table = TableFromModule(module);

  EXPECT_EQ(Text(Find(table, kTypeString, 1)), "Flarnex Screen Saver");
  EXPECT_EQ(Text(Find(table, kTypeString, 3)), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  // Only the surrogate turns into U+FFFD; the x after it is kept.
  EXPECT_EQ(Text(Find(table, kTypeString, 4)), "\xEF\xBF\xBDx");  // an unpaired surrogate
  EXPECT_EQ(Text(Find(table, kTypeString, 57344)), "Flarnex");
  // Block 2 starts at string 16, so its second string is 17.
  EXPECT_EQ(Text(Find(table, kTypeString, 17)), "whole");
  EXPECT_EQ(table.size(), 5u) << "string 0, the empty strings and the cut one are absent";
}

TEST(ResourceForms, AnIconGroupBecomesTheIconFileOfItsPictures) {
  const Bytes small = {'s', 'm'}, large = {'l', 'a', 'r', 'g', 'e'}, loose = {'p', 'n', 'g'};
  const Bytes whole = Group({{1, 2}, {2, 5}});
  // No resource has the number 9. The next group gives picture 2 a size of 4 where its data has 5
  // bytes.
  const Bytes missing = Group({{1, 2}, {9, 5}});
  const Bytes wrongSize = Group({{2, 4}});
  const ModuleResource module[] = {
      Resource(kTypeIcon, "", 1, "", small),           Resource(kTypeIcon, "", 2, "", large),
      Resource(kTypeGroupIcon, "", 128, "", whole),    Resource(kTypeGroupIcon, "", 0, "BROKEN", missing),
      Resource(kTypeGroupIcon, "", 7, "", wrongSize), Resource(kTypeIcon, "", 0, "IDI_TREVOKAN", loose),
      Resource(kTypeIcon, "", 3, "", loose),
  };
  const std::vector<TableResource> table = TableFromModule(module);

  // The directory as an .ico file has it: each entry's number replaced by its picture's offset.
  Bytes file;
  Put16(file, 0);
  Put16(file, 1);
  Put16(file, 2);
  // An .ico entry takes 16 bytes, as a 4-byte offset replaces the 2-byte number. The pictures
  // therefore start at 38 and 38 + 2 = 40.
  const std::uint32_t firstOffset = 6 + 2 * 16;
  for (const auto& [size, offset] : {std::pair{2u, firstOffset}, std::pair{5u, firstOffset + 2}}) {
    file.insert(file.end(), {16, 16, 0, 0});
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, size);
    Put32(file, offset);
  }
  file.insert(file.end(), small.begin(), small.end());
  file.insert(file.end(), large.begin(), large.end());

  const TableResource* icon = Find(table, kTypeIcon, 128);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(Bytes(icon->bytes.begin(), icon->bytes.end()), file);
  EXPECT_EQ(Find(table, kTypeIcon, 0, "BROKEN"), nullptr) << "a group naming a missing picture";
  EXPECT_EQ(Find(table, kTypeIcon, 7), nullptr) << "a group giving a picture another size";
  EXPECT_EQ(Text(Find(table, kTypeIcon, 0, "IDI_TREVOKAN")), "png") << "pictures of no group stay";
  EXPECT_EQ(Text(Find(table, kTypeIcon, 3)), "png");
  EXPECT_EQ(table.size(), 3u) << "the group's pictures are its parts, not resources of their own";
}

TEST(ResourceForms, TheProgramsOwnFormsGetTheirNumberedTypesBackAndTheRestStaysAsItIs) {
  const Bytes layout = {'D'}, cursor = {0x89, 'P'}, wave = {'R', 'I'}, bitmap = {40, 0};
  // The type goes in as a name with the number 0 and must come out as the number.
  const ModuleResource module[] = {Resource(0, std::string(*ModuleTypeNameFor(kTypeDialog)), 102, "", layout),
                                   Resource(0, std::string(*ModuleTypeNameFor(kTypeCursor)), 129, "", cursor),
                                   Resource(0, "WAVE", 0, "LOOP1", wave), Resource(2, "", 0, "BITMAP1", bitmap)};
  const std::vector<TableResource> table = TableFromModule(module);
  // Stops here on a wrong count, since table[2] below relies on it and on the order of the input.
  ASSERT_EQ(table.size(), 4u);
  // Compares addresses, not contents: the entry must refer to the given bytes, not to a copy.
  EXPECT_EQ(Find(table, kTypeDialog, 102)->bytes.data(), layout.data());
  EXPECT_EQ(Find(table, kTypeCursor, 129)->bytes.data(), cursor.data());
  EXPECT_EQ(table[2].typeName, "WAVE");
  EXPECT_EQ(table[2].bytes.data(), wave.data());
  EXPECT_EQ(Find(table, 2, 0, "BITMAP1")->bytes.data(), bitmap.data());
  EXPECT_FALSE(ModuleTypeNameFor(2));
  EXPECT_FALSE(ModuleTypeNameFor(kTypeIcon));
}
