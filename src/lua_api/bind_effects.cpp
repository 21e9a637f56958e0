// SpaceDamage, DamageList and SkillEffect as the scripts see them. Records are copied when they
// are passed in; the steps that GetDamage, GetQueuedDamage, index and back return are the list
// entries themselves (kept alive with their owner), so scripts change them in place.
#include <luabind/class.hpp>
#include <luabind/dependency_policy.hpp>
#include <luabind/function.hpp>
#include <stdexcept>

#include "lua_api/game_bindings.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"

namespace {

int ListSize(const DamageList& list) { return static_cast<int>(list.size()); }

SpaceDamage& ListIndex(DamageList& list, int i) { return DamageAt(list, i); }

void ListPushBack(DamageList& list, const SpaceDamage& d) { list.push_back(d); }

SpaceDamage& ListBack(DamageList& list) {
  if (list.empty()) throw std::out_of_range("back of an empty list");
  return list.back();
}

bool ListEmpty(const DamageList& list) { return list.empty(); }

}  // namespace

void BindSpaceDamage(lua_State* L) {
  using namespace luabind;
  module(L)[class_<SpaceDamage>("SpaceDamage")
                .def(constructor<>())
                .def(constructor<int>())
                .def(constructor<Point>())
                .def(constructor<Point, int>())
                .def(constructor<Point, int, int>())
                .def("IsMovement", &SpaceDamage::IsMovement)
                .def("MoveStart", &SpaceDamage::MoveStart)
                .def("MoveEnd", &SpaceDamage::MoveEnd)
                .def_readwrite("loc", &SpaceDamage::loc)
                .def_readwrite("iDamage", &SpaceDamage::iDamage)
                .def_readwrite("iPush", &SpaceDamage::iPush)
                .def_readwrite("iShield", &SpaceDamage::iShield)
                .def_readwrite("iInjure", &SpaceDamage::iInjure)
                .def_readwrite("iCrack", &SpaceDamage::iCrack)
                .def_readwrite("iFire", &SpaceDamage::iFire)
                .def_readwrite("bKO_Effect", &SpaceDamage::bKO_Effect)
                .def_readwrite("iFrozen", &SpaceDamage::iFrozen)
                .def_readwrite("iSmoke", &SpaceDamage::iSmoke)
                .def_readwrite("sAnimation", &SpaceDamage::sAnimation)
                .def_readwrite("sSound", &SpaceDamage::sSound)
                .def_readwrite("sPawn", &SpaceDamage::sPawn)
                .def_readwrite("iPawnTeam", &SpaceDamage::iPawnTeam)
                .def_readwrite("bHide", &SpaceDamage::bHide)
                .def_readwrite("bHideIcon", &SpaceDamage::bHideIcon)
                .def_readwrite("bHidePath", &SpaceDamage::bHidePath)
                .def_readwrite("iAcid", &SpaceDamage::iAcid)
                .def_readwrite("fDelay", &SpaceDamage::fDelay)
                .def_readwrite("iTerrain", &SpaceDamage::iTerrain)
                .def_readwrite("bEvacuate", &SpaceDamage::bEvacuate)
                .def_readwrite("sImageMark", &SpaceDamage::sImageMark)
                .def_readwrite("sScript", &SpaceDamage::sScript)
                .def_readwrite("bSimpleMark", &SpaceDamage::bSimpleMark)
                .def_readwrite("sItem", &SpaceDamage::sItem)];
}

void BindDamageList(lua_State* L) {
  using namespace luabind;
  module(L)[class_<DamageList>("DamageList")
                .def(constructor<>())
                .def("size", &ListSize)
                .def("index", &ListIndex, dependency(result, _1))
                .def("push_back", &ListPushBack)
                .def("back", &ListBack, dependency(result, _1))
                .def("empty", &ListEmpty)];
}

void BindSkillEffect(lua_State* L) {
  using namespace luabind;
  using E = SkillEffect;
  using Art = const std::string&;
  using D = const SpaceDamage&;
  module(
      L)[class_<SkillEffect>("SkillEffect")
             .def(constructor<>())
             .def_readwrite("effect", &E::effect)
             .def_readwrite("q_effect", &E::q_effect)
             .def_readwrite("piOrigin", &E::piOrigin)
             .def_readwrite("impact_sound", &E::impact_sound)
             .def_readwrite("iOwner", &E::iOwner)
             .def("AddDamage", &E::AddDamage)
             .def("AddAnimation", static_cast<void (E::*)(Point, Art)>(&E::AddAnimation))
             .def("AddAnimation", static_cast<void (E::*)(Point, Art, int)>(&E::AddAnimation))
             .def("AddEmitter", &E::AddEmitter)
             .def("AddVoice", &E::AddVoice)
             .def("AddQueuedVoice", &E::AddQueuedVoice)
             .def("AddQueuedDamage", &E::AddQueuedDamage)
             .def("AddMove", &E::AddMove)
             .def("AddCharge", &E::AddCharge)
             .def("AddAirstrike", &E::AddAirstrike)
             .def("AddReverseAirstrike", &E::AddReverseAirstrike)
             .def("AddDropper", &E::AddDropper)
             .def("AddQueuedScript", &E::AddQueuedScript)
             .def("AddScript", &E::AddScript)
             .def("AddSound", &E::AddSound)
             .def("AddBurst", &E::AddBurst)
             .def("AddQueuedCharge", &E::AddQueuedCharge)
             .def("AddLeap", &E::AddLeap)
             .def("AddBurrow", &E::AddBurrow)
             .def("AddGrapple", &E::AddGrapple)
             .def("AddQueuedMove", &E::AddQueuedMove)
             .def("GetDamageCount", &E::GetDamageCount)
             .def("GetQueuedCount", &E::GetQueuedCount)
             .def("AddDelay", &E::AddDelay)
             .def("GetDamage", &E::GetDamage, dependency(result, _1))
             .def("GetQueuedDamage", &E::GetQueuedDamage, dependency(result, _1))
             .def("AddProjectile", static_cast<void (E::*)(D, Art, float)>(&E::AddProjectile))
             .def("AddProjectile", static_cast<void (E::*)(D, Art)>(&E::AddProjectile))
             .def("AddProjectile",
                  static_cast<void (E::*)(Point, D, Art, float)>(&E::AddProjectile))
             .def("AddQueuedProjectile",
                  static_cast<void (E::*)(D, Art, float)>(&E::AddQueuedProjectile))
             .def("AddQueuedArtillery",
                  static_cast<void (E::*)(D, Art, float)>(&E::AddQueuedArtillery))
             .def("AddQueuedProjectile", static_cast<void (E::*)(D, Art)>(&E::AddQueuedProjectile))
             .def("AddArtillery", static_cast<void (E::*)(Point, D, Art, float)>(&E::AddArtillery))
             .def("AddArtillery", static_cast<void (E::*)(D, Art, float)>(&E::AddArtillery))
             .def("AddArtillery", static_cast<void (E::*)(D, Art)>(&E::AddArtillery))
             .def("AddQueuedArtillery", static_cast<void (E::*)(D, Art)>(&E::AddQueuedArtillery))
             .def("AddMelee", static_cast<void (E::*)(Point, D, float)>(&E::AddMelee))
             .def("AddMelee", static_cast<void (E::*)(Point, D)>(&E::AddMelee))
             .def("AddQueuedMelee", static_cast<void (E::*)(Point, D, float)>(&E::AddQueuedMelee))
             .def("AddQueuedMelee", static_cast<void (E::*)(Point, D)>(&E::AddQueuedMelee))
             .def("AddBounce", &E::AddBounce)
             .def("AddTeleport", &E::AddTeleport)
             .def("AddBoardShake", &E::AddBoardShake)];
}

void BindSoundEffect(lua_State* L) {
  luabind::module(L)[luabind::def("SoundEffect", &SoundEffect)];
}
