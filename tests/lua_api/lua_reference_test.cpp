// The scripting reference cannot drift from the bindings: every name a script reaches has its
// documentation line, and every line names something bound.
#include "lua_api/lua_reference.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "lua_api/lua_api.h"

namespace {

using Kind = LuaBoundName::Kind;

class LuaReference : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallLuaBindings();
    bound = new std::vector<LuaBoundName>(ListBoundLuaNames());
    RemoveLuaBindings();
  }
  static void TearDownTestSuite() {
    delete bound;
    bound = nullptr;
  }
  static std::string Key(const std::string& owner, const std::string& name) {
    return owner.empty() ? name : owner + ":" + name;
  }
  // Every documented name, with the number of lines it has.
  static std::map<std::string, int> DocumentedNames() {
    std::map<std::string, int> names;
    for (const LuaClassDoc& c : LuaClassDocs()) {
      ++names[Key("", c.name)];
      for (const LuaDoc& d : c.members) ++names[Key(c.name, d.name)];
    }
    for (const LuaDoc& d : LuaGlobalDocs()) ++names[Key("", d.name)];
    return names;
  }

  static std::vector<LuaBoundName>* bound;
};
std::vector<LuaBoundName>* LuaReference::bound = nullptr;

TEST_F(LuaReference, EveryReachableNameHasADocumentationLine) {
  const std::map<std::string, int> documented = DocumentedNames();
  for (const LuaBoundName& n : *bound)
    EXPECT_TRUE(documented.contains(Key(n.owner, n.name)))
        << Key(n.owner, n.name) << " is reachable from scripts but has no documentation line";
}

TEST_F(LuaReference, EveryDocumentationLineNamesSomethingBoundOnce) {
  std::set<std::string> reachable;
  for (const LuaBoundName& n : *bound) reachable.insert(Key(n.owner, n.name));
  for (const auto& [name, lines] : DocumentedNames()) {
    EXPECT_TRUE(reachable.contains(name)) << name << " is documented but not bound";
    EXPECT_EQ(lines, 1) << name << " has more than one documentation line";
  }
  for (const LuaClassDoc& c : LuaClassDocs()) {
    EXPECT_NE(std::string(c.about), "") << c.name;
    for (const LuaDoc& d : c.members) EXPECT_NE(std::string(d.text), "") << c.name << ":" << d.name;
  }
}

// The listing sees the whole interface, with the bound C++ forms of each call, and nothing of
// Lua's or the binding library's own.
TEST_F(LuaReference, ListingCoversTheInterface) {
  std::map<Kind, int> kinds;
  std::map<std::string, const LuaBoundName*> byKey;
  for (const LuaBoundName& n : *bound) {
    ++kinds[n.kind];
    byKey[Key(n.owner, n.name)] = &n;
  }
  EXPECT_GE(kinds[Kind::kClass], 30);
  EXPECT_GE(kinds[Kind::kMethod] + kinds[Kind::kProperty], 376);
  EXPECT_GE(kinds[Kind::kConstant], 190);
  for (const char* foreign : {"print", "string", "class", "class_info", "super"})
    EXPECT_FALSE(byKey.contains(foreign)) << foreign;

  struct Case {
    const char* key;
    Kind kind;
    size_t forms;
    const char* value;
  };
  const Case cases[] = {
      {"Board:GetPawn", Kind::kMethod, 3, ""},
      {"Point:__init", Kind::kConstructor, 3, ""},
      {"Point:x", Kind::kProperty, 1, ""},
      {"Point:__add", Kind::kOperator, 1, ""},
      {"random_int", Kind::kFunction, 2, ""},
      {"TERRAIN_LAVA", Kind::kConstant, 0, "14"},
      {"EFFECT_DEADLY", Kind::kConstant, 0, "true"},
      {"VEC_UP", Kind::kConstant, 0, "Point(0, -1)"},
      {"PAWN_FACTORY", Kind::kConstant, 0, "PawnFactory"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(byKey.contains(c.key)) << c.key;
    const LuaBoundName& n = *byKey[c.key];
    EXPECT_EQ(n.kind, c.kind) << c.key;
    EXPECT_EQ(n.forms.size(), c.forms) << c.key;
    EXPECT_EQ(n.value, c.value) << c.key;
  }
  EXPECT_NE(byKey["Board:IsValid"]->forms.at(0).find("IsValid("), std::string::npos)
      << byKey["Board:IsValid"]->forms.at(0);
}

}  // namespace
