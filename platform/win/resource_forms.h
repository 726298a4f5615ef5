// The program's resources as a Windows module keeps them, and back. For some types the system
// defines the form itself: the string table lives in blocks of sixteen UTF-16 strings, and an
// icon of several pictures is a group (RT_GROUP_ICON) naming one RT_ICON resource per picture,
// which is what Explorer and the window manager read. The program's table keeps one entry per
// string in UTF-8 and an icon as the bytes of its .ico file, so the module's forms are turned
// back into those. Types whose bytes are in a form of the program's own (the dialog layouts in
// text, the cursor as a PNG picture) go into the module under a type name of their own, so that
// nothing takes them for the system's form of that type.
//
// Plain types only: both the build's resource script writer and the Windows reader include this.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The system's numbers for the types whose form it defines.
inline constexpr std::uint16_t kTypeCursor = 1;
inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeDialog = 5;
inline constexpr std::uint16_t kTypeString = 6;
inline constexpr std::uint16_t kTypeGroupIcon = 14;

// The module's type name for a numbered table type whose bytes are the program's own form, or
// none when the type goes into the module under its number.
std::optional<std::string_view> ModuleTypeNameFor(std::uint16_t typeId);

// One resource: a type and a name, each given by number (nonzero) or else by name, and its bytes.
struct ModuleResource {
  std::uint16_t typeId = 0;
  std::string typeName;
  std::uint16_t nameId = 0;
  std::string name;
  std::span<const std::uint8_t> bytes;
};

// An entry of the program's table. Its bytes point into the module, or into `made` when they were
// rebuilt from the module's form (a string, an icon file); moving the entry keeps them valid.
struct TableResource : ModuleResource {
  TableResource() = default;
  TableResource(const TableResource&) = delete;
  TableResource& operator=(const TableResource&) = delete;
  TableResource(TableResource&&) = default;
  TableResource& operator=(TableResource&&) = default;

  std::vector<std::uint8_t> made;
};

// The table the module's resources stand for: every string of the string table's blocks on its
// own (empty strings are absent, as the system sees them), every icon group as the .ico file of its
// pictures (a group that names a missing picture, or one of another size, is left out, as are the
// pictures the groups name), the program's own forms under their numbered types again, and every
// other resource as it is.
std::vector<TableResource> TableFromModule(std::span<const ModuleResource> module);
