#include "platform/win/resource_forms.h"

#include <map>
#include <set>

namespace {
struct OwnFormType {
  std::uint16_t typeId;
  std::string_view moduleTypeName;
};
constexpr OwnFormType kOwnFormTypes[] = {{kTypeCursor, "PNGCURSOR"}, {kTypeDialog, "DLGLAYOUT"}};

std::uint32_t Read16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) { return Read16(b, at) | Read16(b, at + 2) << 16; }

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutUtf8(std::vector<std::uint8_t>& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<std::uint8_t>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<std::uint8_t>(0xC0 | c >> 6));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<std::uint8_t>(0xE0 | c >> 12));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<std::uint8_t>(0xF0 | c >> 18));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
}

// UTF-16 code units at `at` to UTF-8; an unpaired surrogate becomes U+FFFD.
std::vector<std::uint8_t> Utf8(std::span<const std::uint8_t> b, std::size_t at, std::size_t units) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < units; ++i) {
    std::uint32_t c = Read16(b, at + 2 * i);
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
      const std::uint32_t low = Read16(b, at + 2 * (i + 1));
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    PutUtf8(out, c);
  }
  return out;
}

// The numbered type of a resource the module keeps under its own form's type name.
std::optional<std::uint16_t> OwnFormTypeId(const ModuleResource& r) {
  if (r.typeId != 0) return std::nullopt;
  for (const OwnFormType& own : kOwnFormTypes)
    if (r.typeName == own.moduleTypeName) return own.typeId;
  return std::nullopt;
}

TableResource Entry(std::uint16_t typeId, const ModuleResource& from) {
  TableResource e;
  e.typeId = typeId;
  e.nameId = from.nameId;
  e.name = from.name;
  return e;
}

// Block n of the string table holds strings 16 (n - 1) to 16 (n - 1) + 15, each a 16-bit count of
// UTF-16 units and then the units. Reading stops where a block ends early.
void AddStrings(const ModuleResource& block, std::vector<TableResource>& table) {
  if (block.nameId == 0) return;
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < 16 && at + 2 <= block.bytes.size(); ++i) {
    const std::size_t units = Read16(block.bytes, at);
    at += 2;
    if (at + 2 * units > block.bytes.size()) return;
    const std::uint32_t id = (block.nameId - 1u) * 16u + i;
    if (units > 0 && id > 0) {
      TableResource e;
      e.typeId = kTypeString;
      e.nameId = static_cast<std::uint16_t>(id);
      e.made = Utf8(block.bytes, at, units);
      e.bytes = e.made;
      table.push_back(std::move(e));
    }
    at += 2 * units;
  }
}

// A group is a 6-byte header (0, 1, count) and 14 bytes a picture: width, height, colours,
// reserved, planes, bits, size and the number of its RT_ICON resource. The .ico file has the same
// header, 16 bytes a picture with the picture's offset in the file in place of the number, and the
// pictures in order after the directory.
std::optional<std::vector<std::uint8_t>> IconFile(std::span<const std::uint8_t> group,
                                                  const std::map<std::uint16_t, std::span<const std::uint8_t>>& icons,
                                                  std::set<std::uint16_t>& used) {
  if (group.size() < 6 || Read16(group, 0) != 0 || Read16(group, 2) != 1) return std::nullopt;
  const std::size_t count = Read16(group, 4);
  if (group.size() < 6 + 14 * count) return std::nullopt;
  std::vector<std::span<const std::uint8_t>> pictures;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 14 * i;
    const auto found = icons.find(static_cast<std::uint16_t>(Read16(group, at + 12)));
    if (found == icons.end() || found->second.size() != Read32(group, at + 8)) return std::nullopt;
    pictures.push_back(found->second);
  }
  std::vector<std::uint8_t> file(group.begin(), group.begin() + 6);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 6 + 14 * i;
    file.insert(file.end(), group.begin() + static_cast<std::ptrdiff_t>(at), group.begin() + static_cast<std::ptrdiff_t>(at + 12));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(pictures[i].size());
    used.insert(static_cast<std::uint16_t>(Read16(group, at + 12)));
  }
  for (const auto& picture : pictures) file.insert(file.end(), picture.begin(), picture.end());
  return file;
}
}  // namespace

std::optional<std::string_view> ModuleTypeNameFor(std::uint16_t typeId) {
  for (const OwnFormType& own : kOwnFormTypes)
    if (own.typeId == typeId) return own.moduleTypeName;
  return std::nullopt;
}

std::vector<TableResource> TableFromModule(std::span<const ModuleResource> module) {
  std::map<std::uint16_t, std::span<const std::uint8_t>> icons;  // the numbered pictures groups may name
  for (const ModuleResource& r : module)
    if (r.typeId == kTypeIcon && r.nameId) icons[r.nameId] = r.bytes;

  std::vector<TableResource> table;
  std::set<std::uint16_t> used;
  for (const ModuleResource& r : module) {
    if (r.typeId == kTypeString) {
      AddStrings(r, table);
    } else if (r.typeId == kTypeGroupIcon) {
      if (auto file = IconFile(r.bytes, icons, used)) {
        TableResource e = Entry(kTypeIcon, r);
        e.made = std::move(*file);
        e.bytes = e.made;
        table.push_back(std::move(e));
      }
    } else if (const auto own = OwnFormTypeId(r)) {
      TableResource e = Entry(*own, r);
      e.bytes = r.bytes;
      table.push_back(std::move(e));
    } else {
      TableResource e = Entry(r.typeId, r);
      e.typeName = r.typeName;
      e.bytes = r.bytes;
      table.push_back(std::move(e));
    }
  }
  // The pictures of the groups are the icons' parts, not resources of the table.
  std::erase_if(table, [&](const TableResource& e) {
    return e.typeId == kTypeIcon && e.nameId && e.made.empty() && used.contains(e.nameId);
  });
  return table;
}
