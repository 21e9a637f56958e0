// Units, their factory and squads as the scripts see them. Units are never owned by Lua: the
// factory keeps them, and nil stands for no unit.
#include <luabind/class.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>

#include "lua_api/binding_docs.h"
#include "lua_api/game_bindings.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// The unit's skill-list operations, reached through the unit.
template <typename R, typename... A>
using PawnMethod = R (Pawn::*)(A...);
// Constness is part of a member pointer's type, so const methods need an alias of their own. A
// const member function doesn't convert to PawnMethod, and dropping the const from a query's
// declaration would mean changing its alias below.
template <typename R, typename... A>
using PawnQuery = R (Pawn::*)(A...) const;

// A free function whose first parameter is the unit serves luabind as a method:
// unit:GetArmedWeaponId() passes the unit as pawn. It bridges two names, as scripts say "weapon"
// where the C++ method says "skill", and it hands the index on unchanged.
int GetArmedWeaponId(const Pawn& pawn) { return pawn.GetArmedSkill(); }

// A script that hands a squad nil instead of a unit gets a Lua error, caught by whatever ran it.
void AddSquadPawn(Squad& squad, Pawn* pawn) {
  // luabind turns a script's nil into a null pointer, so the test has to stand here, ahead of the
  // call. Because the throw comes before AddPawn, a rejected call leaves the squad as it was. The
  // message names the method as scripts write it, to make the faulty call easy to find.
  if (!pawn) throw std::invalid_argument("Squad:AddPawn: a unit was expected, got nil");
  // Only the pointer is passed on. The unit is not copied here, so the squad is given the same
  // unit that the script holds.
  squad.AddPawn(pawn);
}

// One line per name that the registrations below give scripts.
constexpr LuaDoc kPawnDocs[] = {
    {"GetHealth", "() -> int", "The unit's current health."},
    {"IsPowered", "() -> bool", "The unit has power (a mech without power cannot act)."},
    {"IsCorpse", "() -> bool", "The unit is a corpse that stays on the board."},
    {"IsTempUnit", "() -> bool", "Its type is a temporary unit (leaves at the mission's end)."},
    {"IsBurrower", "() -> bool", "Its type burrows."},
    {"IsNonGridStructure", "() -> bool",
     "Its type is a structure that is not part of the power grid."},
    {"IsInfected", "() -> bool", "The unit is infected."},
    {"SetInfected", "(bool on)", "Infects the unit or cures it."},
    {"GetShotsRemaining", "() -> int", "Uses left of its limited weapons."},
    {"GetTarget", "() -> Point", "The impact point of its armed weapon; (-1, -1) without one."},
    {"IsBoosted", "() -> bool", "The unit is boosted (one more damage)."},
    {"SetBoosted", "(bool on)", "Boosts the unit or takes the boost."},
    {"IsDeadly", "(SpaceDamage step) -> bool", "The step would kill the unit."},
    {"SpawnAnimation", "()", "Plays its arrival: enemies emerge, mechs land."},
    {"SetMech", "()", "Marks the unit as a mech."},
    {"IsAbility", "(string ability) -> bool", "Its pilot (or default pilot) has the ability."},
    {"IsDamaged", "() -> bool", "Its health is below its maximum."},
    {"GetType", "() -> string", "Its type name (the table in scripts/pawns.lua)."},
    {"IsAvoidingMines", "() -> bool", "Its type keeps off mines."},
    {"SetNeutral", "(bool on)", "A neutral unit is not targeted by the enemies."},
    {"IsShield", "() -> bool", "The unit has a shield."},
    {"SetMissionCritical", "(bool on)", "Its death fails the mission's objective."},
    {"SetShield", "(bool on)", "Gives the unit a shield or takes it."},
    {"ResetUses", "()", "Its limited weapons get their uses back."},
    {"AddWeapon", "(string weapon)",
     "Gives the unit a weapon of the id (a table in scripts/weapons.lua)."},
    {"GetDangerScore", "() -> int", "Its type's ScoreDanger, for the enemies' choices."},
    {"GetArmedWeaponId", "() -> int", "The index of its armed weapon; -1 for none."},
    {"IsWeaponArmed", "() -> bool", "A weapon is armed."},
    {"IsDead", "() -> bool", "The unit is dead."},
    {"ModifyHealth", "(int delta, bool animated, int mode)",
     "Changes its health (negative hurts); mode 0 a direct hit, 1 a bump, 2 a blast."},
    {"SetHealth", "(int value)", "Sets its health without the reactions to a change."},
    {"GetId", "() -> int", "Its id, unique on the board (PAWN_ID_ constants for the fixed ones)."},
    {"AddMoveBonus", "(int value)", "Extra moves for this turn."},
    {"SetPowered", "(bool on)", "Powers the unit or takes its power."},
    {"IsSelected", "() -> bool", "The player has selected it."},
    {"GetSelectedWeapon", "() -> int", "The index of the weapon last selected."},
    {"GetTeam", "() -> int", "Its TEAM_."},
    {"GetPathProf", "() -> int", "Its path profile: the PATH_ type + team x 16."},
    {"GetSpace", "() -> Point", "Its tile."},
    {"GetMoveSpeed", "() -> int", "Its moves this turn: 0 when dead, grappled or unpowered."},
    {"GetBaseMove", "() -> int", "Its type's moves."},
    {"IsMech", "() -> bool", "The unit is a mech."},
    {"IsBusy", "() -> bool", "It is still moving or animating."},
    {"IsPlayer", "() -> bool", "Its team is TEAM_PLAYER."},
    {"IsEnemy", "() -> bool", "Its team is TEAM_ENEMY."},
    {"IsGrappled", "() -> bool", "It is held by a grapple."},
    {"GuardPawn", "(bool on)", "Starts or stops guarding."},
    {"IsGuarding", "() -> bool", "It cannot be pushed."},
    {"IsUndoPossible", "() -> bool", "Its move this turn can still be undone."},
    {"SetSpace", "(Point p)",
     "Puts the unit on the tile at once, without moving through the tiles between."},
    {"GetTurnCount", "() -> int", "The turns it has been on the board."},
    {"Kill", "(bool immediate)",
     "Kills the unit; immediate skips its death animation. Nothing for a dead unit."},
    {"SetActive", "(bool on)", "Whether it can still act this turn."},
    {"IsActive", "() -> bool", "It can still act this turn."},
    {"IsAcid", "() -> bool", "It is covered in acid."},
    {"ClearQueued", "()", "Drops its announced attack."},
    {"SetAcid", "(bool on)", "Covers it in acid or cleans it."},
    {"SetMoveSpeed", "(int speed)", "Sets its moves."},
    {"SetPriorityTarget", "(Point p)", "A tile the enemy planner prefers to attack."},
    {"SetTeam", "(int team)", "Moves it to the TEAM_."},
    {"FlyAway", "()", "The unit flies off the board."},
    {"Fall", "(int kind)", "It falls: 2 into a chasm, 4 through a destroyed tile."},
    {"SetCustomAnim", "(string image)", "Draws it with another animation."},
    {"Retreat", "()", "An enemy retreats underground (not a frozen unit nor a player's)."},
    {"IsFire", "() -> bool", "It is on fire."},
    {"IsTeleporter", "() -> bool", "It moves by teleporting."},
    {"IsJumper", "() -> bool", "It moves by leaping."},
    {"IsFlying", "() -> bool", "It flies."},
    {"GetPersonality", "() -> string", "Its pilot's personality (the radio lines' speaker)."},
    {"GetPilotName", "(int form) -> string",
     "Its pilot's name in a NAME_ form; the unit's name without a pilot."},
    {"GetMechName", "() -> string", "Its own name, or its type's."},
    {"GetCustomPositionScore", "(Point p) -> int", "Its type's GetPositionScore for the tile."},
    {"IsRanged", "() -> bool", "Its type is ranged (Ranged = 1)."},
    {"SetMutation", "(int leader)", "Gives it a LEADER_ kind."},
    {"Move", "(Point p) -> bool",
     "Its own move to the tile (walk, leap or burrow); false when it cannot."},
    {"FireWeapon", "(Point target, int weapon) -> int",
     "Uses weapon index (-1: the armed one) on the target: 0 refused, 1 fired."},
    {"SetInvisible", "(bool on)", "Hides or shows it."},
    {"SetFrozen", "(bool on)", "Freezes or thaws it."},
    {"IsFrozen", "() -> bool", "It is frozen."},
    {"GetPilotLanguage", "() -> int", "The index of its pilot's language; 0 without a pilot."},
    {"GetFirstClick", "() -> Point",
     "The first click of an armed two-click weapon; (1000, 1000) without one."},
};
// Both overloads of CreatePawn share one row, with their argument forms side by side, just as
// scripts see one name with two ways to call it. A further overload in BindPawnFactory extends
// this row instead of adding another.
constexpr LuaDoc kPawnFactoryDocs[] = {
    {"CreatePawn", "(string type), (string type, int team) -> BoardPawn",
     "A new unit of the type with its weapons; team 2 (or none) lets the type choose. An unknown "
     "type makes a \"PunchMech\". The factory owns it."},
};
// The rows mix methods and plain fields: a signature in parentheses marks something to call, a
// bare type such as "int" marks a field that scripts read and assign. AddPawn's nil rule is the
// one enforced by AddSquadPawn above.
constexpr LuaDoc kSquadDocs[] = {
    {"__init", "()", "An empty squad."},
    {"AddPawn", "(BoardPawn unit)",
     "Adds the unit (borrowed from the factory); nil raises a Lua error."},
    {"PopPawn", "() -> BoardPawn", "Takes the last unit off the squad; nil for an empty squad."},
    {"IsEmpty", "() -> bool", "The squad has no unit."},
    {"id", "int", "The squad's number (SQUAD_ constants)."},
    {"pilot", "string", "The squad's pilot."},
};
// Ties each script class name to its rows, so the three tables have to be defined before this one.
// The names are those given to class_ below, not the C++ ones: the rows of the C++ class Pawn
// stand under "BoardPawn". A class bound in this file without an entry here would be absent from
// UnitClassDocs.
constexpr LuaClassDoc kUnitDocs[] = {
    {"BoardPawn",
     "A unit on the board: mech, enemy, building unit. Never made or owned by scripts: "
     "PAWN_FACTORY makes them, nil stands for none.",
     kPawnDocs},
    {"PawnFactory", "Makes units; the one factory is PAWN_FACTORY.", kPawnFactoryDocs},
    {"Squad", "A squad of mechs.", kSquadDocs},
};
// Kept apart from the class tables because PAWN_FACTORY is a global value, not a member of a
// class; it reaches the reference through UnitGlobalDocs and LuaGlobalDocs.
constexpr LuaDoc kFactoryConstant[] = {
    {"PAWN_FACTORY", "PawnFactory", "The unit factory: PAWN_FACTORY:CreatePawn(\"Scorpion1\")."},
};

}  // namespace

// Returns a view of the static table; LuaClassDocs copies the entries into its own list, between
// those of the board and those of the campaign.
std::span<const LuaClassDoc> UnitClassDocs() { return kUnitDocs; }
// The counterpart for globals, joined to the other global rows by LuaGlobalDocs.
std::span<const LuaDoc> UnitGlobalDocs() { return kFactoryConstant; }

// Registers the class without a constructor, so a script cannot make a unit by calling
// BoardPawn(). Units reach scripts as Pawn pointers, for instance from CreatePawn or PopPawn, and
// without an adopt policy luabind wraps such a pointer without owning it: collecting the Lua value
// leaves the unit alive. A script value can therefore outlast its unit, and the wrapper does not
// keep the unit in existence.
void BindBoardPawn(lua_State* L) {
  using namespace luabind;
  // These methods are named through SkillManager, a base class of Pawn. C++ types a member pointer
  // by the class that declares the member, so even &Pawn::Name would give a SkillManager pointer
  // for an inherited one. Assigning it to a typed variable converts it to a Pawn member pointer,
  // which gives luabind a signature on the class being registered. The conversion compiles only
  // while SkillManager is an accessible, unambiguous and non-virtual base.
  const PawnQuery<int> getShotsRemaining = &SkillManager::GetShotsRemaining;
  const PawnQuery<Point> getTarget = &SkillManager::GetTarget;
  // ResetUses changes the unit, hence the alias without const; the queries around it use
  // PawnQuery.
  const PawnMethod<void> resetUses = &SkillManager::ResetUses;
  // The parameter list has to match exactly, reference and const included: PawnMethod<void,
  // std::string> would not accept a method that takes const std::string&. From Lua the argument is
  // an ordinary string, which luabind converts for the length of the call.
  const PawnMethod<void, const std::string&> addWeapon = &SkillManager::AddWeapon;
  const PawnQuery<bool> isWeaponArmed = &SkillManager::IsWeaponArmed;
  const PawnQuery<bool> isSelected = &SkillManager::IsSelected;
  const PawnMethod<void> clearQueued = &SkillManager::ClearQueued;
  // Point is passed by value here, so the method works on its own copy and a script may go on
  // changing the Point it passed.
  const PawnMethod<void, Point> setPriorityTarget = &SkillManager::SetPriorityTarget;
  const PawnQuery<Point> getFirstClick = &SkillManager::GetFirstClick;
  // module(L) without a name puts the class into the global table, and the registration takes
  // effect in the brackets once the whole chain is built. The strings are the script interface:
  // renaming a C++ method needs only the pointer changed, while changing a string breaks the
  // scripts that call it. Each new .def also needs its row in kPawnDocs. Point arguments and
  // results rely on the type from BindGeometryTypes.
  module(L)[class_<Pawn>("BoardPawn")
                .def("GetHealth", &Pawn::GetHealth)
                .def("IsPowered", &Pawn::IsPowered)
                .def("IsCorpse", &Pawn::IsCorpse)
                .def("IsTempUnit", &Pawn::IsTempUnit)
                .def("IsBurrower", &Pawn::IsBurrower)
                .def("IsNonGridStructure", &Pawn::IsNonGridStructure)
                .def("IsInfected", &Pawn::IsInfected)
                .def("SetInfected", &Pawn::SetInfected)
                .def("GetShotsRemaining", getShotsRemaining)
                .def("GetTarget", getTarget)
                .def("IsBoosted", &Pawn::IsBoosted)
                .def("SetBoosted", &Pawn::SetBoosted)
                .def("IsDeadly", &Pawn::IsDeadly)
                .def("SpawnAnimation", &Pawn::SpawnAnimation)
                .def("SetMech", &Pawn::SetMech)
                .def("IsAbility", &Pawn::IsAbility)
                .def("IsDamaged", &Pawn::IsDamaged)
                .def("GetType", &Pawn::GetType)
                .def("IsAvoidingMines", &Pawn::IsAvoidingMines)
                .def("SetNeutral", &Pawn::SetNeutral)
                .def("IsShield", &Pawn::IsShield)
                .def("SetMissionCritical", &Pawn::SetMissionCritical)
                .def("SetShield", &Pawn::SetShield)
                .def("ResetUses", resetUses)
                .def("AddWeapon", addWeapon)
                .def("GetDangerScore", &Pawn::GetDangerScore)
                .def("GetArmedWeaponId", &GetArmedWeaponId)
                .def("IsWeaponArmed", isWeaponArmed)
                .def("IsDead", &Pawn::IsDead)
                .def("ModifyHealth", &Pawn::ModifyHealth)
                .def("SetHealth", &Pawn::SetHealth)
                .def("GetId", &Pawn::GetId)
                .def("AddMoveBonus", &Pawn::AddMoveBonus)
                .def("SetPowered", &Pawn::SetPowered)
                .def("IsSelected", isSelected)
                .def("GetSelectedWeapon", &Pawn::GetSelectedWeapon)
                .def("GetTeam", &Pawn::GetTeam)
                .def("GetPathProf", &Pawn::GetPathProf)
                .def("GetSpace", &Pawn::GetSpace)
                .def("GetMoveSpeed", &Pawn::GetMoveSpeed)
                .def("GetBaseMove", &Pawn::GetBaseMove)
                .def("IsMech", &Pawn::IsMech)
                .def("IsBusy", &Pawn::IsBusy)
                .def("IsPlayer", &Pawn::IsPlayer)
                .def("IsEnemy", &Pawn::IsEnemy)
                .def("IsGrappled", &Pawn::IsGrappled)
                .def("GuardPawn", &Pawn::GuardPawn)
                .def("IsGuarding", &Pawn::IsGuarding)
                .def("IsUndoPossible", &Pawn::IsUndoPossible)
                .def("SetSpace", &Pawn::SetSpace)
                .def("GetTurnCount", &Pawn::GetTurnCount)
                .def("Kill", &Pawn::Kill)
                .def("SetActive", &Pawn::SetActive)
                .def("IsActive", &Pawn::IsActive)
                .def("IsAcid", &Pawn::IsAcid)
                .def("ClearQueued", clearQueued)
                .def("SetAcid", &Pawn::SetAcid)
                .def("SetMoveSpeed", &Pawn::SetMoveSpeed)
                .def("SetPriorityTarget", setPriorityTarget)
                .def("SetTeam", &Pawn::SetTeam)
                .def("FlyAway", &Pawn::FlyAway)
                .def("Fall", &Pawn::Fall)
                .def("SetCustomAnim", &Pawn::SetCustomAnim)
                .def("Retreat", &Pawn::Retreat)
                .def("IsFire", &Pawn::IsFire)
                .def("IsTeleporter", &Pawn::IsTeleporter)
                .def("IsJumper", &Pawn::IsJumper)
                .def("IsFlying", &Pawn::IsFlying)
                .def("GetPersonality", &Pawn::GetPersonality)
                .def("GetPilotName", &Pawn::GetPilotName)
                .def("GetMechName", &Pawn::GetMechName)
                .def("GetCustomPositionScore", &Pawn::GetCustomPositionScore)
                .def("IsRanged", &Pawn::IsRanged)
                .def("SetMutation", &Pawn::SetMutation)
                .def("Move", &Pawn::Move)
                .def("FireWeapon", &Pawn::FireWeapon)
                .def("SetInvisible", &Pawn::SetInvisible)
                .def("SetFrozen", &Pawn::SetFrozen)
                .def("IsFrozen", &Pawn::IsFrozen)
                .def("GetPilotLanguage", &Pawn::GetPilotLanguage)
                .def("GetFirstClick", getFirstClick)];
}

// Binds both overloads under one name and lets luabind choose by the arguments:
// CreatePawn("Scorpion1") reaches ofType, CreatePawn("Scorpion1", 1) reaches withTeam. No
// constructor is registered, so scripts cannot make a second factory and have to go through the
// PAWN_FACTORY global.
void BindPawnFactory(lua_State* L) {
  using namespace luabind;
  // &PawnFactory::CreatePawn alone is ambiguous, since it names an overload set. The declared type
  // of the variable selects the one-argument form; passing the bare name to .def would not
  // compile.
  Pawn* (PawnFactory::*ofType)(const std::string&) = &PawnFactory::CreatePawn;
  // The same selection for the form with a team. Both return a plain Pawn*, so the result stays
  // the factory's, and a null result would reach the script as nil.
  Pawn* (PawnFactory::*withTeam)(const std::string&, int) = &PawnFactory::CreatePawn;
  module(
      L)[class_<PawnFactory>("PawnFactory").def("CreatePawn", ofType).def("CreatePawn", withTeam)];
}

// Unlike units, squads can be made by scripts: Squad() builds one that Lua owns and destroys when
// it is collected. The units in it have a separate lifetime, as they come from the factory.
void BindSquad(lua_State* L) {
  using namespace luabind;
  // AddPawn goes through the free function above to get its nil check, while PopPawn and IsEmpty
  // bind straight to the members. Binding &Squad::AddPawn here would let a null unit through to
  // the squad. The fields id and pilot are written directly, with no check that a number is a
  // known squad.
  module(L)[class_<Squad>("Squad")
                .def(constructor<>())
                .def("AddPawn", &AddSquadPawn)
                .def("PopPawn", &Squad::PopPawn)
                .def("IsEmpty", &Squad::IsEmpty)
                .def_readwrite("id", &Squad::id)
                .def_readwrite("pilot", &Squad::pilot)];
}

// Stores a pointer to the one global factory, so every state shares the same object and Lua does
// not own it. luabind can wrap the pointer only once the PawnFactory class is registered in this
// state, so BindPawnFactory has to run first; the order in kGameTypes sees to that.
void BindPawnFactoryConstant(lua_State* L) { luabind::globals(L)["PAWN_FACTORY"] = &gPawnFactory; }
