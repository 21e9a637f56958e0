// What the weapon scripts build and return: SpaceDamage steps, SkillEffect records and, where
// no other binding has made it yet, the PointList record.
#include <luabind/class.hpp>
#include <stdexcept>
#include <string>

#include "app/point_list.h"
#include "lua_api/lua_api.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"

namespace {

// Turns a script's 1-based position into a 0-based offset. For a list of 3, positions 1 to 3 give
// 0 to 2, while 0 and 4 throw; an empty list refuses every position. Luabind turns the exception
// into a Lua error.
size_t Offset(const PointList& list, int position) {
  // The size is cast to int so that the comparison stays signed.
  if (position < 1 || position > static_cast<int>(list.size()))
    throw std::out_of_range("list position " + std::to_string(position));
  // The subtraction cannot go below zero, since positions under 1 were refused above.
  return static_cast<size_t>(position - 1);
}

int ListSize(const PointList& list) { return static_cast<int>(list.size()); }
bool ListEmpty(const PointList& list) { return list.empty(); }
// Returns a copy, so changing the Point a script receives leaves the list as it was.
Point ListIndex(const PointList& list, int position) { return list[Offset(list, position)]; }
void ListPushBack(PointList& list, const Point& p) { list.push_back(p); }
// An empty list has no last entry to read, so the check must come before back().
Point ListBack(const PointList& list) {
  if (list.empty()) throw std::out_of_range("back of an empty list");
  return list.back();
}
// Offset throws before erase runs, so a bad position removes nothing. Later entries move down by
// one: after erasing position 1, the old position 2 is 1, so a script that erases in a loop should
// run from the end.
void ListErase(PointList& list, int position) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(Offset(list, position)));
}

// These wrappers fix what luabind sees: one SpaceDamage argument and no result.
void AddDamage(SkillEffect& e, const SpaceDamage& d) { e.AddDamage(d); }
void AddQueuedDamage(SkillEffect& e, const SpaceDamage& d) { e.AddQueuedDamage(d); }

}  // namespace

void BindSkillTypes(lua_State* L) {
  using namespace luabind;
  // Pushes exactly one value, nil when the global is unset. The test must come before the pop,
  // which leaves the stack as it was found.
  lua_getglobal(L, "PointList");
  const bool hasPointList = !lua_isnil(L, -1);
  lua_pop(L, 1);
  // Registering again would put a second class under the same global name, in place of the first.
  if (!hasPointList)
    module(L)[class_<PointList>("PointList")
                  .def(constructor<>())
                  .def("size", &ListSize)
                  .def("empty", &ListEmpty)
                  .def("index", &ListIndex)
                  .def("push_back", &ListPushBack)
                  .def("back", &ListBack)
                  .def("erase", &ListErase)];
  // A single argument is told apart by type: a number or a Point. As loc is of class type, its
  // getter gives a reference, so damage.loc.x = 2 changes the step itself.
  module(L)[class_<SpaceDamage>("SpaceDamage")
                .def(constructor<>())
                .def(constructor<int>())
                .def(constructor<Point>())
                .def(constructor<Point, int>())
                .def(constructor<Point, int, int>())
                .def_readwrite("loc", &SpaceDamage::loc)
                .def_readwrite("iDamage", &SpaceDamage::iDamage)
                .def_readwrite("iPush", &SpaceDamage::iPush)
                .def_readwrite("sAnimation", &SpaceDamage::sAnimation)
                .def_readwrite("sSound", &SpaceDamage::sSound)
                .def_readwrite("sScript", &SpaceDamage::sScript)
                .def_readwrite("piSource", &SpaceDamage::piSource)
                .def_readwrite("iShooterTeam", &SpaceDamage::iShooterTeam)
                .def_readwrite("bHide", &SpaceDamage::bHide)
                .def_readwrite("fDelay", &SpaceDamage::fDelay)
                .def_readwrite("iFire", &SpaceDamage::iFire)
                .def_readwrite("iSmoke", &SpaceDamage::iSmoke)
                .def_readwrite("iShield", &SpaceDamage::iShield)
                .def_readwrite("iAcid", &SpaceDamage::iAcid)
                .def_readwrite("iFrozen", &SpaceDamage::iFrozen)];
  // Scripts can add steps and count them, but the steps themselves are not exposed for reading.
  // Damage and queued damage have separate adders and separate counts.
  module(L)[class_<SkillEffect>("SkillEffect")
                .def(constructor<>())
                .def("AddDamage", &AddDamage)
                .def("AddQueuedDamage", &AddQueuedDamage)
                .def("GetDamageCount", &SkillEffect::GetDamageCount)
                .def("GetQueuedCount", &SkillEffect::GetQueuedCount)
                .def_readwrite("piOrigin", &SkillEffect::piOrigin)
                .def_readwrite("piTarget", &SkillEffect::piTarget)
                .def_readwrite("iTeam", &SkillEffect::iTeam)];
}
