// SpaceDamage, DamageList and SkillEffect as the scripts see them. Records are copied when they
// are passed in; the steps that GetDamage, GetQueuedDamage, index and back return are the list
// entries themselves (kept alive with their owner), so scripts change them in place.
#include <luabind/class.hpp>
#include <luabind/dependency_policy.hpp>
#include <luabind/function.hpp>
#include <stdexcept>

#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"

namespace {

// The list operations are free functions that take the list first; luabind binds such a function
// as a method, so scripts write list:size(). The cast turns the container's unsigned size into the
// int that the scripts' positions use, and since those run from 1, the result is also the last
// valid position.
int ListSize(const DamageList& list) { return static_cast<int>(list.size()); }

// The return type has to stay a reference: returned by value, the script would get a copy and its
// changes would never reach the list. The position is passed on as the script gave it, counted
// from 1, so nothing may be subtracted here before DamageAt.
SpaceDamage& ListIndex(DamageList& list, int i) { return DamageAt(list, i); }

// The list stores its own copy, so a script that changes its step after the call leaves the stored
// one as it was. To change the stored one it goes through index or back.
void ListPushBack(DamageList& list, const SpaceDamage& d) { list.push_back(d); }

SpaceDamage& ListBack(DamageList& list) {
  // Calling back() on an empty standard container is undefined behaviour, so the test has to come
  // first. luabind catches the exception at the call boundary and raises it as a Lua error, which
  // a script can catch with pcall; no C++ exception travels through the Lua interpreter.
  if (list.empty()) throw std::out_of_range("back of an empty list");
  return list.back();
}

// Scripts can test this before calling back, which throws on an empty list.
bool ListEmpty(const DamageList& list) { return list.empty(); }

// One line per name that the registrations below give scripts. The effect operations test
// nothing beyond what their lines say: a step aimed off the board does nothing when it plays.
constexpr LuaDoc kSpaceDamageDocs[] = {
    {"__init",
     "(), (int damage), (Point loc), (Point loc, int damage), (Point loc, int damage, int push)",
     "One step of an effect on one tile. Left-out parts: loc (-1, -1), damage 0, push DIR_NONE."},
    {"IsMovement", "() -> bool",
     "The step moves a unit (a move path that is neither a melee strike nor carried by a "
     "projectile)."},
    {"MoveStart", "() -> Point", "The first point of the step's move path; (-1, 1) without one."},
    {"MoveEnd", "() -> Point", "The last point of the step's move path; (-1, 1) without one."},
    {"loc", "Point", "The tile the step acts on."},
    {"iDamage", "int",
     "Damage dealt; negative heals, DAMAGE_ZERO is a hit shown as 0, DAMAGE_DEATH kills."},
    {"iPush", "int",
     "A DIR_ constant to push the unit on the tile that way; DIR_NONE (the default) pushes "
     "nothing, DIR_FLIP turns its queued shot around."},
    {"iShield", "int",
     "EFFECT_CREATE gives the tile's unit or building a shield, EFFECT_REMOVE takes it."},
    {"iInjure", "int", "EFFECT_CREATE injures the tile's unit, EFFECT_REMOVE heals the injury."},
    {"iCrack", "int", "EFFECT_CREATE cracks the tile."},
    {"iFire", "int", "EFFECT_CREATE sets the tile on fire, EFFECT_REMOVE puts it out."},
    {"bKO_Effect", "bool", "A flag of the scripts' own, carried with the step."},
    {"iFrozen", "int", "EFFECT_CREATE freezes the tile's unit, EFFECT_REMOVE thaws it."},
    {"iSmoke", "int", "EFFECT_CREATE puts smoke on the tile, EFFECT_REMOVE clears it."},
    {"sAnimation", "string", "An animation (scripts/anims.lua) played on the tile."},
    {"sSound", "string", "A sound event played with the step."},
    {"sPawn", "string", "A unit type to spawn on the tile."},
    {"iPawnTeam", "int", "The TEAM_ of a unit spawned by sPawn."},
    {"bHide", "bool", "Set: the step is not previewed."},
    {"bHideIcon", "bool", "Set: the preview shows no damage icon."},
    {"bHidePath", "bool", "Set: the preview shows no move path."},
    {"iAcid", "int", "EFFECT_CREATE puts acid on the tile or unit, EFFECT_REMOVE clears it."},
    {"fDelay", "float",
     "Seconds to wait after the step; FULL_DELAY waits until the board is idle, PROJ_DELAY until "
     "no shot is in flight."},
    {"iTerrain", "int", "A TERRAIN_ constant the tile becomes; 10 (the default) keeps it."},
    {"bEvacuate", "bool",
     "Set: the units on the tile retreat (an enemy burrows away) before the hit."},
    {"sImageMark", "string", "A picture drawn on the tile in the preview."},
    {"sScript", "string", "Lua text run when the step plays."},
    {"bSimpleMark", "bool", "Set: the preview marks the tile only."},
    {"sItem", "string", "An item (scripts/items.lua) put on the tile."},
};
// These lines describe what BindDamageList registers. With three steps in the list, index(1) is
// the first, index(3) is the same entry as back(), and index(0) and index(4) raise the error. A
// C++ loop from 0 carried over to a script would therefore fail at its first step.
constexpr LuaDoc kDamageListDocs[] = {
    {"__init", "()", "An empty list."},
    {"size", "() -> int", "The number of steps."},
    {"index", "(int i) -> SpaceDamage",
     "The step at position i (from 1), itself: changes to it change the list. A position outside "
     "1..size() raises a Lua error."},
    {"push_back", "(SpaceDamage step)", "Appends a copy of the step."},
    {"back", "() -> SpaceDamage", "The last step, itself; an empty list raises a Lua error."},
    {"empty", "() -> bool", "The list has no step."},
};
// Each name has one entry even when it has several overloads, whose signatures are then listed
// together, separated by commas. BindSkillEffect needs one def per signature instead: the three
// listed for AddProjectile match three registrations there. A new overload therefore means a
// longer signature text here and another def below, and nothing in this file checks that the two
// agree.
constexpr LuaDoc kSkillEffectDocs[] = {
    {"__init", "()", "An empty effect: what a weapon's GetSkillEffect returns."},
    {"effect", "DamageList",
     "The instant steps, played in order when the effect is handed to the board."},
    {"q_effect", "DamageList", "The queued steps, played later as the unit's announced attack."},
    {"piOrigin", "Point", "Where the effect comes from; the weapon fills it in."},
    {"impact_sound", "string", "The sound given to the animations of projectile steps."},
    {"iOwner", "int", "The id of the unit using it; -1 for none."},
    {"AddDamage", "(SpaceDamage step)", "Appends a copy of the step to the instant list."},
    {"AddAnimation", "(Point p, string anim), (Point p, string anim, int flags)",
     "Plays an animation on the tile; flags are ANIM_ bits (ANIM_DELAY by default)."},
    {"AddEmitter", "(Point p, string emitter)",
     "Starts a particle emitter (scripts/emitters.lua) on the tile."},
    {"AddVoice", "(string event, int unitId)", "A radio event for the unit, in the instant list."},
    {"AddQueuedVoice", "(string event, int unitId)",
     "A radio event for the unit, in the queued list."},
    {"AddQueuedDamage", "(SpaceDamage step)", "Appends a copy of the step to the queued list."},
    {"AddMove", "(PointList path, float delay) -> bool",
     "Moves the unit at the path's first point along it; a path of fewer than 2 points adds "
     "nothing and answers false."},
    {"AddCharge", "(PointList path, float delay)",
     "A charge along the path (the unit slides, hitting what stops it)."},
    {"AddAirstrike", "(Point p, string art)", "A plane with the art flies over the tile."},
    {"AddReverseAirstrike", "(Point p, string art)", "A plane flies over the tile the other way."},
    {"AddDropper", "(SpaceDamage step, string art)",
     "A carrier with the art drops the step on its tile."},
    {"AddQueuedScript", "(string lua)", "Lua text run when the queued list plays."},
    {"AddScript", "(string lua)", "Lua text run when the instant list reaches it."},
    {"AddSound", "(string event)", "Plays a sound event."},
    {"AddBurst", "(Point p, string anim, int dir)",
     "A burst animation on the tile, facing the DIR_."},
    {"AddQueuedCharge", "(PointList path, float delay)", "A charge in the queued list."},
    {"AddLeap", "(PointList path, float delay)",
     "A leap along the path; an empty path adds nothing."},
    {"AddBurrow", "(PointList path, float delay)", "A burrowing move along the path."},
    {"AddGrapple", "(Point from, Point to, string art)",
     "A grapple line from one tile to the other."},
    {"AddQueuedMove", "(PointList path, float delay) -> bool", "AddMove in the queued list."},
    {"GetDamageCount", "() -> int", "The number of instant steps."},
    {"GetQueuedCount", "() -> int", "The number of queued steps."},
    {"AddDelay", "(float seconds)", "A pause in the instant list."},
    {"GetDamage", "(int i) -> SpaceDamage",
     "Instant step i (from 1), itself, to change in place; outside 1..GetDamageCount() raises a "
     "Lua error."},
    {"GetQueuedDamage", "(int i) -> SpaceDamage",
     "Queued step i (from 1), itself; outside 1..GetQueuedCount() raises a Lua error."},
    {"AddProjectile",
     "(SpaceDamage step, string art), (SpaceDamage step, string art, float delay), (Point origin, "
     "SpaceDamage step, string art, float delay)",
     "A straight shot with the art that carries the step to its tile; from piOrigin unless an "
     "origin is given."},
    {"AddQueuedProjectile",
     "(SpaceDamage step, string art), (SpaceDamage step, string art, float delay)",
     "AddProjectile in the queued list."},
    {"AddQueuedArtillery",
     "(SpaceDamage step, string art), (SpaceDamage step, string art, float delay)",
     "AddArtillery in the queued list."},
    {"AddArtillery",
     "(SpaceDamage step, string art), (SpaceDamage step, string art, float delay), (Point origin, "
     "SpaceDamage step, string art, float delay)",
     "An arcing shot with the art that carries the step to its tile."},
    {"AddMelee", "(Point from, SpaceDamage step), (Point from, SpaceDamage step, float delay)",
     "A melee strike from the attacker's tile on the step's tile."},
    {"AddQueuedMelee",
     "(Point from, SpaceDamage step), (Point from, SpaceDamage step, float delay)",
     "AddMelee in the queued list."},
    {"AddBounce", "(Point p, int amount)", "The tile bounces (a strong bounce for 0 and 100)."},
    {"AddTeleport", "(Point from, Point to, float delay)", "Teleports the unit between the tiles."},
    {"AddBoardShake", "(float seconds)", "Shakes the board."},
};
// Each entry joins a class name and summary to its member table, so the member tables have to be
// declared above this one. The class names are the same strings that the class_ registrations
// below use; renaming a class means changing both.
constexpr LuaClassDoc kEffectDocs[] = {
    {"SpaceDamage",
     "One step of an effect on one tile: damage, push, tile changes, a unit to spawn.",
     kSpaceDamageDocs},
    {"DamageList", "The ordered steps of an effect; positions run from 1.", kDamageListDocs},
    {"SkillEffect",
     "What one use of a weapon or ability does: an instant and a queued list of steps.",
     kSkillEffectDocs},
};
// SoundEffect is a global function and belongs to no class, so its line is kept out of kEffectDocs
// and is handed out by EffectGlobalDocs.
constexpr LuaDoc kSoundEffectDoc[] = {
    {"SoundEffect", "(Point p, string event) -> SpaceDamage",
     "A step on the tile that only plays the sound event."},
};

}  // namespace

// Both accessors return views of constexpr arrays with static storage, so the caller may keep the
// spans and has nothing to free. They need no Lua state and can be called before or after the Bind
// functions.
std::span<const LuaClassDoc> EffectClassDocs() { return kEffectDocs; }
// The element type differs from the one above: these are plain name lines without a class around
// them.
std::span<const LuaDoc> EffectGlobalDocs() { return kSoundEffectDoc; }

// Makes the step type known to luabind for this Lua state. The lists and effects below pass and
// return SpaceDamage objects, and luabind can only convert those once the class is registered, so
// this has to have run before a script makes such a call. The constructors that take a Point need
// that class registered in the same way.
void BindSpaceDamage(lua_State* L) {
  using namespace luabind;
  // luabind chooses the constructor by argument count and type: SpaceDamage(2) sets the damage,
  // SpaceDamage(Point(3, 4)) sets the tile, and SpaceDamage(Point(3, 4), 2) sets both. The two
  // one-argument forms are told apart by type alone. The def_readwrite members are read and
  // written directly in the C++ object with no range check; for a class member such as loc the
  // getter gives a reference, so changing a coordinate of step.loc changes the step itself.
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

// Registers the list type that the effect and q_effect members of SkillEffect have; without it a
// script could not use either member as an object.
void BindDamageList(lua_State* L) {
  using namespace luabind;
  // In dependency(result, _1), _1 is the list the method was called on: luabind keeps it from
  // being collected for as long as the script holds the returned step. Without the policy, a
  // script that kept only the step could be left with a reference into a destroyed list. It is
  // needed on index and back because they return references; size, empty and push_back hand out
  // nothing that points into the list.
  module(L)[class_<DamageList>("DamageList")
                .def(constructor<>())
                .def("size", &ListSize)
                .def("index", &ListIndex, dependency(result, _1))
                .def("push_back", &ListPushBack)
                .def("back", &ListBack, dependency(result, _1))
                .def("empty", &ListEmpty)];
}

// Registers the effect builder. Many operations come in a plain and a Queued form, filling the
// instant or the queued list, and both are bound as separate Lua names. The short aliases keep the
// overload casts below readable; Art stands for any string parameter in them, and D for a step
// taken by const reference.
void BindSkillEffect(lua_State* L) {
  using namespace luabind;
  using E = SkillEffect;
  using Art = const std::string&;
  using D = const SpaceDamage&;
  // An overloaded member has no single address, so each static_cast names the exact signature to
  // bind; names without a cast have one signature, and adding a C++ overload to one of them stops
  // its line from compiling until a cast is added. Repeating a Lua name adds an overload:
  // AddProjectile with a step, a string and a number reaches the (D, Art, float) form, and with a
  // Point in front the four-argument one. For GetDamage and GetQueuedDamage, _1 is the effect
  // itself, which stays alive while a returned step is held.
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

// Registers a global function, not a class. Its result is a SpaceDamage, so a script can call it
// usefully only once BindSpaceDamage has run on the same state; the returned step can then be
// passed to AddDamage or AddQueuedDamage like any other.
void BindSoundEffect(lua_State* L) {
  // SoundEffect is not overloaded in the form bound here, so its address needs no cast.
  luabind::module(L)[luabind::def("SoundEffect", &SoundEffect)];
}
