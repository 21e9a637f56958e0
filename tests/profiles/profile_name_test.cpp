// The folder key of a typed profile name, against a fake answer to which keys exist.
#include "profiles/profile_name.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "support/script_error_log.h"

namespace {

struct FakeKeys : ProfileKeys {
  std::set<std::string> keys;
  bool ProfileExists(const std::string& key) const override { return keys.count(key) != 0; }
};

TEST(SanitizeProfileName, TypedNamesAndFallbacks) {
  // Without the game's scripts: the text layer's look-up of the punctuation fails and says so.
  ExpectScriptErrorsInThisTest();
  struct Case {
    const char* name;
    std::set<std::string> existing;
    const char* key;
  };
  const Case cases[] = {
      {"Sam2", {}, "Sam2"},
      {"Sam2", {"Sam2"}, "Sam2"},  // returned as typed even when it exists
      {"Sam 2", {}, "Alpha"},
      {"", {"Alpha"}, "Beta"},
      {"Zoë", {"Alpha", "Beta"}, "Charlie"},
      {"../x", {"Alpha", "Beta", "Charlie"}, "Default"},
      {"\xff\xfe", {}, "Alpha"},  // not UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeKeys keys;
    keys.keys = c.existing;
    EXPECT_EQ(SanitizeProfileName(c.name, keys), c.key);
  }
}

// Only a key that names one folder directly in the user folder may be removed.
TEST(IsProfileFolderKey, RefusesEmptyKeysAndSeparators) {
  const std::pair<std::string, bool> cases[] = {
      {"Alpha", true},
      {"Sam2", true},
      {"..", true},  // "profile_.." is one folder
      {"", false},
      {"../x", false},
      {"a/b", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& [key, plain] : cases) EXPECT_EQ(IsProfileFolderKey(key), plain) << key;
}

}  // namespace
