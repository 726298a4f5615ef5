// Names for parameterised test cases, made from the case's own words, so that a test is called
// the same on every run and -R filters and test histories can find it.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

// Letters and digits stay; each run of anything else becomes one '_'.
inline std::string CaseName(std::string_view words) {
  std::string name;
  for (unsigned char c : words) {
    if (std::isalnum(c))
      name += static_cast<char>(c);
    else if (name.empty() || name.back() != '_')
      name += '_';
  }
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P that names each case by one of its text fields:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, Values(...), NameFrom<&Case::what>{});
template <auto Field>
struct NameFrom {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return CaseName(info.param.*Field);
  }
};
