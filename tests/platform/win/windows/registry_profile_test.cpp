// The profile in the current user's registry: where values go, in which types, what reads as the
// default, and that reading never makes a key.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/framework/winapp.h"
#include "platform/win/profile.h"
#include "registry_probe.h"
#include "tests/support/config_home.h"

namespace {

using registry_probe::KeyExists;
using registry_probe::ValueType;

const ProfileName kSaver{"Flarnex Screen Saver", "Flarnex"};
constexpr char kKey[] = "Software\\Flarnex Screen Saver";
constexpr char kSettings[] = "Software\\Flarnex Screen Saver\\Flarnex\\Settings";

class RegistryProfile : public ::testing::Test {
 protected:
  // The key a test names is held outside the fixture, so it is set back here; otherwise the next
  // test in the program would start with it. This body runs before home is destroyed.
  ~RegistryProfile() override { SetSystemProfileKey(""); }
  TempConfigHome home;
};

TEST_F(RegistryProfile, TheFrameworksCallsStoreUnderTheRegistryKeyAndTheTitle) {
  CWinApp app("Flarnex");
  app.SetRegistryKey("Flarnex Screen Saver");
  ASSERT_TRUE(app.WriteProfileInts("Settings", {{"High Detail", 1}, {"Sound", 0}}));
  // -1 is kept as its 32 unsigned bits: it reads back as 0xFFFFFFFF below, and the settings text
  // shows the same bits as 4294967295.
  ASSERT_TRUE(app.WriteProfileInt("Settings", "Pace", -1));
  EXPECT_EQ(ValueType(kSettings, "High Detail"), registry_probe::kNumber);
  EXPECT_EQ(ValueType(kSettings, "Sound"), registry_probe::kNumber);
  EXPECT_EQ(app.GetProfileInt("settings", "HIGH DETAIL", 7), 1u);  // the registry ignores case too
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 7), 0u);
  EXPECT_EQ(app.GetProfileInt("Settings", "Pace", 7), 0xFFFFFFFFu);
  // The text lists the keys by name, not in the order written: Pace was stored last but stands
  // before Sound.
  EXPECT_EQ(home.SettingsText(), "[Settings]\nHigh Detail=1\nPace=4294967295\nSound=0\n");

  // The last letter is two bytes in UTF-8. It must come back byte for byte from a value of the
  // text type.
  ASSERT_TRUE(StoreProfileString(kSaver, "Settings", "Name", "Zo\xC3\xAB"));
  EXPECT_EQ(ValueType(kSettings, "Name"), registry_probe::kText);
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "none"), "Zo\xC3\xAB");
  ASSERT_TRUE(StoreProfileString(kSaver, "Settings", "Empty", ""));
  EXPECT_EQ(app.GetProfileString("Settings", "Empty", "none"), "");  // present and empty, not missing
}

TEST_F(RegistryProfile, ReadingGivesTheDefaultsAndMakesNoKey) {
  CWinApp app("Flarnex");
  app.SetRegistryKey("Flarnex Screen Saver");
  EXPECT_EQ(app.GetProfileInt("Settings", "Sound", 5), 5u);
  EXPECT_EQ(app.GetProfileString("Settings", "Name", "none"), "none");
  // Eight bytes hold the six letters of "absent" and the closing zero; the count returned leaves
  // the zero out.
  char buffer[8];
  EXPECT_EQ(GetProfileStringA("WinG", "ProfileMessage", "absent", buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "absent");
  // Making any key below this one would have made this one too, so a single look at the parent
  // covers all three reads above.
  EXPECT_FALSE(KeyExists(kKey));
}

TEST_F(RegistryProfile, AValueOfAnotherTypeReadsAsTheDefaultAndAWriteReplacesIt) {
  // These go in around the profile functions, which would choose the type themselves. Each value
  // looks readable if the type is ignored: the text is "1", and the binary has the same four bytes
  // as the number 1. The reads must still give the defaults, 9 and "none".
  registry_probe::PutValue(kSettings, "Sound", registry_probe::kText, {'1', 0, 0, 0});
  registry_probe::PutValue(kSettings, "High Detail", registry_probe::kBinary, {1, 0, 0, 0});
  registry_probe::PutValue(kSettings, "Name", registry_probe::kNumber, {1, 0, 0, 0});
  EXPECT_EQ(ReadProfileInt(kSaver, "Settings", "Sound", 9), 9u);
  EXPECT_EQ(ReadProfileInt(kSaver, "Settings", "High Detail", 9), 9u);
  EXPECT_EQ(ReadProfileString(kSaver, "Settings", "Name", "none"), "none");
  // The same name now holds text, so storing must change the type as well as the data; the old
  // type would make the read below give 9 again instead of 1.
  const ProfileInt sound[] = {{"Sound", 1}};
  ASSERT_TRUE(StoreProfileInts(kSaver, "Settings", sound));
  EXPECT_EQ(ValueType(kSettings, "Sound"), registry_probe::kNumber);
  EXPECT_EQ(ReadProfileInt(kSaver, "Settings", "Sound", 9), 1u);
}

TEST_F(RegistryProfile, NamesThatWouldReachAnotherKeyAreRefusedBeforeAnythingIsWritten) {
  const ProfileInt good[] = {{"Sound", 1}};
  // The good value comes first on purpose: a store that wrote while it checked would put Sound
  // down before it met the empty name, and the key would then exist.
  const ProfileInt oneBad[] = {{"Sound", 1}, {"", 1}};
  struct Case {
    const char* what;
    ProfileName where;
    // A std::string with its length given can hold a zero byte: the row with five bytes keeps
    // "Set", the zero and "x", where a plain literal would end after three.
    std::string section;
    const ProfileInt* values;
    // The rows share arrays of different lengths, so each count must match its array: one for
    // good, two for oneBad.
    std::size_t count;
  } cases[] = {
      {"a section with a backslash", kSaver, "Settings\\..\\Other", good, 1},
      {"no section", kSaver, "", good, 1},
      {"a section with a zero byte", kSaver, std::string("Set\0x", 5), good, 1},
      {"an empty key among good ones", kSaver, "Settings", oneBad, 2},
      {"a title with a backslash", {"Flarnex Screen Saver", "Flarnex\\Other"}, "Settings", good, 1},
      {"no registry key", {"", "Flarnex"}, "Settings", good, 1},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(StoreProfileInts(c.where, c.section, {c.values, c.count})) << c.what;
    // Stops at the first row that leaves a key, since that key would make the rows after it fail
    // as well.
    ASSERT_FALSE(KeyExists(kKey)) << c.what;
  }
  // The text of a value is checked like the names: three bytes with a zero in the middle are
  // refused, not cut to "a".
  EXPECT_FALSE(StoreProfileString(kSaver, "Settings", "Name", std::string("a\0b", 3)));
  EXPECT_FALSE(KeyExists(kKey));
}

TEST_F(RegistryProfile, TheSystemProfileLiesUnderTheApplicationsKey) {
  EXPECT_FALSE(WriteProfileStringA("WinG", "ProfileMessage", "hello"));  // no key named yet
  EXPECT_FALSE(KeyExists(kKey));
  SetSystemProfileKey("Flarnex Screen Saver");
  ASSERT_TRUE(WriteProfileStringA("WinG", "ProfileMessage", "hello"));
  // The second write replaces "hello" with an empty text, which is still a value: the read below
  // gives length 0, not the 6 of "absent".
  ASSERT_TRUE(WriteProfileStringA("WinG", "ProfileMessage", ""));
  EXPECT_EQ(ValueType("Software\\Flarnex Screen Saver\\system\\WinG", "ProfileMessage"), registry_probe::kText);
  char buffer[8];
  EXPECT_EQ(GetProfileStringA("WinG", "ProfileMessage", "absent", buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
