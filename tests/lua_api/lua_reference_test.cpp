// The scripting reference cannot drift from the bindings: every name a script reaches has its
// documentation line, and every line names something bound.
#include "lua_api/lua_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// The numbers of arguments in a documented call form: "(Point p) -> bool" is {1}, "(), (int x,
// int y)" is {0, 2}. Empty for a form that is no call (a property's or a constant's type).
std::multiset<size_t> DocumentedArgumentCounts(const std::string& form) {
  std::multiset<size_t> counts;
  if (form.empty() || form[0] != '(') return counts;
  size_t at = 0;
  while (at < form.size() && form[at] == '(') {
    const size_t close = form.find(')', at);
    if (close == std::string::npos) break;
    const std::string inside = form.substr(at + 1, close - at - 1);
    counts.insert(inside.find_first_not_of(' ') == std::string::npos
                      ? 0
                      : static_cast<size_t>(std::count(inside.begin(), inside.end(), ',')) + 1);
    // The next form follows after ", ", past any result (" -> type").
    const size_t next = form.find(", (", close);
    if (next == std::string::npos) break;
    at = next + 2;
  }
  return counts;
}

// The arguments a script passes to one bound C++ form ("bool IsValid(custom [Board]&,Point)"):
// the parameters, less the object itself for a method or a constructor, and less the Lua state
// that the binding library passes on its own.
size_t BoundArgumentCount(const std::string& form, bool takesObject) {
  const size_t open = form.find('(');
  const size_t close = form.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return 0;
  std::vector<std::string> parameters(1);
  int depth = 0;
  for (size_t i = open + 1; i < close; ++i) {
    const char c = form[i];
    if (c == '<' || c == '[' || c == '(') ++depth;
    if (c == '>' || c == ']' || c == ')') --depth;
    if (c == ',' && depth == 0)
      parameters.emplace_back();
    else
      parameters.back() += c;
  }
  size_t count = 0;
  for (const std::string& parameter : parameters)
    if (parameter.find("lua_State") == std::string::npos) ++count;
  return takesObject && count > 0 ? count - 1 : count;
}

// The reference's call forms are written far from the registrations: each documented form has
// the number of arguments of one bound overload, and each overload one documented form.
TEST_F(LuaReference, EveryDocumentedCallFormHasTheArgumentsOfABoundOverload) {
  const std::vector<LuaClassDoc> classes = LuaClassDocs();
  const std::vector<LuaDoc> globals = LuaGlobalDocs();
  std::map<std::string, const LuaDoc*> docs;
  for (const LuaClassDoc& c : classes)
    for (const LuaDoc& d : c.members) docs[Key(c.name, d.name)] = &d;
  for (const LuaDoc& d : globals) docs[Key("", d.name)] = &d;
  int compared = 0;
  for (const LuaBoundName& n : *bound) {
    if (n.kind != Kind::kMethod && n.kind != Kind::kConstructor && n.kind != Kind::kFunction)
      continue;
    const auto doc = docs.find(Key(n.owner, n.name));
    if (doc == docs.end() || n.forms.empty()) continue;
    std::set<size_t> boundCounts;
    for (const std::string& form : n.forms)
      boundCounts.insert(BoundArgumentCount(form, n.kind != Kind::kFunction));
    const std::multiset<size_t> documented = DocumentedArgumentCounts(doc->second->form);
    const std::set<size_t> documentedCounts(documented.begin(), documented.end());
    std::string bound;
    for (const std::string& form : n.forms) bound += "\n  " + form;
    EXPECT_EQ(documentedCounts, boundCounts) << Key(n.owner, n.name) << " is documented as "
                                             << doc->second->form << " but bound as:" << bound;
    ++compared;
  }
  EXPECT_GE(compared, 300);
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
