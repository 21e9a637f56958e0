-- Calls every method and overload of the unit, factory, squad and campaign classes by name and
-- checks what each answers. Run by class_methods_lua_test.cpp on an 8 x 8 board of road that
-- holds the squad's three mechs (ids 0, 1, 2: PunchMech at (1, 1), BulwarkMech at (2, 1),
-- LobberMech at (3, 1)) and an enemy Scorpion1 at (5, 5), the current unit; the campaign map
-- holds that squad, named "Squad_Test", with no mission running.
-- Prints one line per failure ("FAIL <what>: <detail>", check_helpers.lua) and nothing else.

local game = GetGame()
local enemy = GetPawn()

-- ---- BoardPawn ----------------------------------------------------------------------------

check("BoardPawn queries of a fresh mech", function()
  local mech = game:GetPawn(0)
  expect("GetHealth", mech:GetHealth(), 3)
  expect("IsPowered", mech:IsPowered(), true)
  expect("IsCorpse", mech:IsCorpse(), true)
  expect("IsTempUnit", mech:IsTempUnit(), false)
  expect("IsBurrower", mech:IsBurrower(), false)
  expect("IsNonGridStructure", mech:IsNonGridStructure(), false)
  expect("IsInfected", mech:IsInfected(), false)
  expect("GetShotsRemaining", mech:GetShotsRemaining(), 1)
  expectPoint("GetTarget", mech:GetTarget(), -1, -1)
  expect("IsBoosted", mech:IsBoosted(), false)
  expect("IsAbility", mech:IsAbility("No_Such_Ability"), false)
  expect("IsDamaged", mech:IsDamaged(), false)
  expect("GetType", mech:GetType(), "PunchMech")
  expect("IsAvoidingMines", mech:IsAvoidingMines(), false)
  expect("IsShield", mech:IsShield(), false)
  expect("GetDangerScore", mech:GetDangerScore(), 0)
  expect("GetArmedWeaponId", mech:GetArmedWeaponId(), -1)
  expect("IsWeaponArmed", mech:IsWeaponArmed(), false)
  expect("IsDead", mech:IsDead(), false)
  expect("GetId", mech:GetId(), 0)
  expect("IsSelected", mech:IsSelected(), false)
  expect("GetSelectedWeapon", mech:GetSelectedWeapon(), 0)
  expect("GetTeam", mech:GetTeam(), TEAM_PLAYER)
  expect("GetPathProf", mech:GetPathProf(), PATH_GROUND + TEAM_PLAYER * 16)
  expect("GetPathProf massive", game:GetPawn(1):GetPathProf(), PATH_MASSIVE + TEAM_PLAYER * 16)
  expectPoint("GetSpace", mech:GetSpace(), 1, 1)
  expect("GetMoveSpeed", mech:GetMoveSpeed(), 3)
  expect("GetBaseMove", mech:GetBaseMove(), 3)
  expect("IsMech", mech:IsMech(), true)
  expect("IsBusy", mech:IsBusy(), false)
  expect("IsPlayer", mech:IsPlayer(), true)
  expect("IsEnemy", mech:IsEnemy(), false)
  expect("IsGrappled", mech:IsGrappled(), false)
  expect("IsGuarding", mech:IsGuarding(), false)
  expect("IsUndoPossible", mech:IsUndoPossible(), false)
  expect("GetTurnCount", mech:GetTurnCount(), 0)
  expect("IsAcid", mech:IsAcid(), false)
  expect("IsFire", mech:IsFire(), false)
  expect("IsTeleporter", mech:IsTeleporter(), false)
  expect("IsJumper", mech:IsJumper(), false)
  expect("IsFlying", mech:IsFlying(), false)
  expect("GetPersonality", type(mech:GetPersonality()), "string")
  expect("GetPilotName", type(mech:GetPilotName(0)), "string")
  expect("GetMechName", mech:GetMechName(), GetText("PunchMech_Name"))
  expect("GetCustomPositionScore", mech:GetCustomPositionScore(Point(2, 2)), 0)
  expect("IsRanged", mech:IsRanged(), false)
  expect("IsFrozen", mech:IsFrozen(), false)
  expect("GetPilotLanguage", mech:GetPilotLanguage(), 0)
  expectPoint("GetFirstClick", mech:GetFirstClick(), 1000, 1000)
  expect("IsDeadly 1", mech:IsDeadly(SpaceDamage(Point(1, 1), 1)), false)
  expect("IsDeadly 3", mech:IsDeadly(SpaceDamage(Point(1, 1), 3)), true)
  expect("IsDeadly kill", mech:IsDeadly(SpaceDamage(Point(1, 1), DAMAGE_DEATH)), true)
end)

check("BoardPawn queries of the enemy", function()
  expect("enemy GetType", enemy:GetType(), "Scorpion1")
  expect("enemy GetTeam", enemy:GetTeam(), TEAM_ENEMY)
  expect("enemy IsEnemy", enemy:IsEnemy(), true)
  expect("enemy IsPlayer", enemy:IsPlayer(), false)
  expect("enemy IsMech", enemy:IsMech(), false)
  expect("enemy IsCorpse", enemy:IsCorpse(), false)
  expectPoint("enemy GetSpace", enemy:GetSpace(), 5, 5)
  expect("enemy GetPathProf", enemy:GetPathProf(), PATH_GROUND + TEAM_ENEMY * 16)
end)

check("BoardPawn setters and their queries", function()
  local mech = game:GetPawn(0)
  expect("SetInfected", mech:SetInfected(true), nil)
  expect("IsInfected after SetInfected", mech:IsInfected(), true)
  mech:SetInfected(false)
  expect("SetBoosted", mech:SetBoosted(true), nil)
  expect("IsBoosted after SetBoosted", mech:IsBoosted(), true)
  mech:SetBoosted(false)
  expect("IsBoosted after SetBoosted(false)", mech:IsBoosted(), false)
  expect("SetShield", mech:SetShield(true), nil)
  expect("IsShield after SetShield", mech:IsShield(), true)
  mech:SetShield(false)
  expect("IsShield after SetShield(false)", mech:IsShield(), false)
  expect("SetAcid", mech:SetAcid(true), nil)
  expect("IsAcid after SetAcid", mech:IsAcid(), true)
  mech:SetAcid(false)
  expect("SetFrozen", mech:SetFrozen(true), nil)
  expect("IsFrozen after SetFrozen", mech:IsFrozen(), true)
  mech:SetFrozen(false)
  expect("IsFrozen after SetFrozen(false)", mech:IsFrozen(), false)
  expect("SetHealth", mech:SetHealth(2), nil)
  expect("GetHealth after SetHealth", mech:GetHealth(), 2)
  expect("IsDamaged after SetHealth", mech:IsDamaged(), true)
  expect("ModifyHealth", mech:ModifyHealth(1, false, 0), nil)
  expect("GetHealth after ModifyHealth", mech:GetHealth(), 3)
  expect("SetPowered", mech:SetPowered(false), nil)
  expect("IsPowered after SetPowered", mech:IsPowered(), false)
  expect("GetMoveSpeed unpowered", mech:GetMoveSpeed(), 0)
  mech:SetPowered(true)
  expect("SetMoveSpeed", mech:SetMoveSpeed(4), nil)
  expect("GetMoveSpeed after SetMoveSpeed", mech:GetMoveSpeed(), 4)
  mech:SetMoveSpeed(3)
  expect("AddMoveBonus", mech:AddMoveBonus(2), nil)
  expect("GetMoveSpeed with the bonus", mech:GetMoveSpeed(), 5)
  mech:AddMoveBonus(0)
  expect("SetTeam", mech:SetTeam(TEAM_ENEMY), nil)
  expect("GetTeam after SetTeam", mech:GetTeam(), TEAM_ENEMY)
  mech:SetTeam(TEAM_PLAYER)
  expect("SetActive", mech:SetActive(true), nil)
  expect("IsActive after SetActive", mech:IsActive(), true)
  mech:SetActive(false)
  expect("IsActive after SetActive(false)", mech:IsActive(), false)
  expect("SetNeutral", mech:SetNeutral(false), nil)
  expect("SetMissionCritical", mech:SetMissionCritical(false), nil)
  expect("GuardPawn", mech:GuardPawn(false), nil)
  expect("SetPriorityTarget", mech:SetPriorityTarget(Point(2, 2)), nil)
  expect("ClearQueued", mech:ClearQueued(), nil)
  expect("ResetUses", mech:ResetUses(), nil)
  expect("SetMutation", mech:SetMutation(0), nil)
  expect("SetInvisible", mech:SetInvisible(true), nil)
  mech:SetInvisible(false)
  expect("SetCustomAnim", mech:SetCustomAnim("MechPunch"), nil)
  expect("SetSpace", mech:SetSpace(Point(1, 2)), nil)
  expectPoint("GetSpace after SetSpace", mech:GetSpace(), 1, 2)
  mech:SetSpace(Point(1, 1))
  mech:SetActive(true)
  expect("Move to a free tile", mech:Move(Point(1, 3)), true)
  -- The walk takes its first step at once, the rest with the frames.
  expectPoint("GetSpace after Move", mech:GetSpace(), 1, 2)
  mech:SetActive(false)
  expect("Move of a unit that cannot act", mech:Move(Point(1, 3)), false)
  mech:SetSpace(Point(1, 1))
  expect("FireWeapon", type(mech:FireWeapon(Point(1, 2), 1)), "number")
end)

check("BoardPawn on a unit of its own", function()
  local spare = PAWN_FACTORY:CreatePawn("PunchMech")
  expect("IsMech before SetMech", spare:IsMech(), false)
  expect("SetMech", spare:SetMech(), nil)
  expect("IsMech after SetMech", spare:IsMech(), true)
  local before = spare:GetShotsRemaining()
  expect("AddWeapon", spare:AddWeapon("Brute_Shieldbash"), nil)
  expect("GetShotsRemaining after AddWeapon", spare:GetShotsRemaining(), before + 1)
  expect("SpawnAnimation", spare:SpawnAnimation(), nil)
end)

check("BoardPawn leaving the board", function()
  local flyer = PAWN_FACTORY:CreatePawn("Hornet1")
  expect("IsFlying of a flyer", flyer:IsFlying(), true)
  expect("FlyAway", flyer:FlyAway(), nil)
  local faller = PAWN_FACTORY:CreatePawn("Scorpion1")
  expect("Fall", faller:Fall(2), nil)
  local leaver = PAWN_FACTORY:CreatePawn("Scorpion1")
  expect("Retreat", leaver:Retreat(), nil)
  expect("Kill", enemy:Kill(true), nil)
  expect("IsDead after Kill", enemy:IsDead(), true)
end)

raises("BoardPawn method on nil", function() return BoardPawn.GetHealth(nil) end)

-- ---- PawnFactory and Squad ------------------------------------------------------------------

check("PawnFactory", function()
  local own = PAWN_FACTORY:CreatePawn("Scorpion1")
  expect("CreatePawn(type) team", own:GetTeam(), TEAM_ENEMY)
  expect("CreatePawn(type) type", own:GetType(), "Scorpion1")
  local given = PAWN_FACTORY:CreatePawn("Scorpion1", TEAM_PLAYER)
  expect("CreatePawn(type, team) team", given:GetTeam(), TEAM_PLAYER)
  expect("CreatePawn(type, TEAM_NONE) team", PAWN_FACTORY:CreatePawn("PunchMech", TEAM_NONE):GetTeam(), TEAM_PLAYER)
end)

check("Squad", function()
  local squad = Squad()
  expect("Squad() IsEmpty", squad:IsEmpty(), true)
  expect("Squad() id", squad.id, 0)
  expect("Squad() pilot", squad.pilot, "")
  squad.id = 4
  squad.pilot = "Pilot_Original"
  expect("Squad id", squad.id, 4)
  expect("Squad pilot", squad.pilot, "Pilot_Original")
  expect("PopPawn of an empty squad", squad:PopPawn(), nil)
  expect("IsEmpty after PopPawn of an empty squad", squad:IsEmpty(), true)
  expect("AddPawn", squad:AddPawn(game:GetPawn(2)), nil)
  expect("IsEmpty after AddPawn", squad:IsEmpty(), false)
  expect("PopPawn", squad:PopPawn():GetId(), 2)
  expect("IsEmpty after PopPawn", squad:IsEmpty(), true)
  raises("AddPawn(nil)", function() squad:AddPawn(nil) end)
  expect("IsEmpty after AddPawn(nil)", squad:IsEmpty(), true)
end)

-- ---- GameMap ---------------------------------------------------------------------------------

check("GameMap", function()
  expect("GetSector", game:GetSector(), 1)
  expect("GetTeamTurn", game:GetTeamTurn(), TEAM_NONE)
  expect("IsIslandUnlocked", game:IsIslandUnlocked(0), true)
  expect("GetTurnCount", game:GetTurnCount(), 0)
  expect("GetPower value", game:GetPower():GetValue(), 4)
  expect("GetPower max", game:GetPower():GetMax(), 7)
  expect("AddObjective(text)", game:AddObjective("Obj"), nil)
  expect("AddObjective(text, p1, p2)", game:AddObjective("Obj", "a", "b"), nil)
  expect("AddObjective(text, type)", game:AddObjective("Obj", OBJ_STANDARD), nil)
  expect("AddObjective(text, p1, p2, type)", game:AddObjective("Obj", "a", "b", OBJ_FAILED), nil)
  expect("AddObjective(text, type, rep, potential)", game:AddObjective("Obj", OBJ_COMPLETE, 1, 2), nil)
  expect("AddObjective(text, p1, p2, type, rep, potential)",
         game:AddObjective("Obj", "a", "b", OBJ_STANDARD, 0, 1), nil)
  expect("AddObjective(text, type, rep, potential, category)",
         game:AddObjective("Obj", OBJ_STANDARD, 0, 1, REWARD_TECH), nil)
  expect("AddObjective(text, p1, p2, type, rep, potential, category)",
         game:AddObjective("Obj", "a", "b", OBJ_STANDARD, 0, 1, REWARD_POWER), nil)
  expect("AddNote", game:AddNote("Note"), nil)
  expect("AddEvent(string)", game:AddEvent("Event_Name"), nil)
  expect("AddEvent(ChoiceEvent)", game:AddEvent(ChoiceEvent("Event_Text")), nil)
  local popup = VoicePopup()
  popup.text = "Line"
  popup.pawn = 1500
  expect("AddVoicePopup", game:AddVoicePopup(popup), nil)
  expect("IsVoicePopup", game:IsVoicePopup(), true)
  expect("IsTip before tips", game:IsTip(), false)
  expect("AddTip", game:AddTip("Tip_Key", Point(1, 1)), nil)
  expect("IsTip after AddTip", game:IsTip(), true)
  expect("AddTutorial", game:AddTutorial("Tutorial_Key", Point(1, 1)), nil)
  expect("GetSquad", game:GetSquad(), SquadNameExpected)
  expect("GetSavedCorp", game:GetSavedCorp(), "")
  expect("AddPermaTip", game:AddPermaTip("Tip_Key", Point(1, 1)), nil)
  expect("AddVerticalInterfaceTip", game:AddVerticalInterfaceTip("Tip_Key", Point(1, 1), true), nil)
  expect("AddInterfaceTip", game:AddInterfaceTip("Tip_Key", Point(1, 1), false), nil)
  expect("ClearTips", game:ClearTips(), nil)
  expect("IsTip after ClearTips", game:IsTip(), false)
  expect("BlockNextTurn", game:BlockNextTurn(), nil)
  local voice = game:GetRandomVoice():GetId()
  expect("GetRandomVoice", voice >= 0 and voice <= 2, true)
  expect("GetAnotherVoice", game:GetAnotherVoice(0, 1), 2)
  expect("ModifyPowerGrid", game:ModifyPowerGrid(2), nil)
  expect("GetPower after ModifyPowerGrid without a mission", game:GetPower():GetValue(), 4)
  expect("GetPawn", game:GetPawn(1):GetType(), "BulwarkMech")
  expect("GetPawn of no unit", game:GetPawn(99), nil)
  expect("IsEvent", game:IsEvent(3), false)
  expect("GetEventCount", game:GetEventCount(3), 0)
  expect("IsMechClass", game:IsMechClass("Prime"), true)
  expect("IsMechClass of no mech", game:IsMechClass("Science"), false)
  local corp = game:GetCorp()
  expect("GetCorp", corp.name, "Corp_Test")
  expect("TriggerSound", game:TriggerSound("/ui/general/button_confirm"), nil)
  -- The armory's items first, then what the squad's mechs carry.
  local equipped = "Prime_Punchmech,Brute_Shieldbash,Ranged_Lobber,"
  expect("GetItems of an empty inventory", game:GetItems(), equipped)
  expect("AddWeapon", game:AddWeapon("Prime_Punchmech"), nil)
  expect("AddPilot", game:AddPilot("Pilot_Original"), nil)
  expect("GetItems", game:GetItems(), "Prime_Punchmech,Pilot_Original," .. equipped)
  expect("RemoveItem", game:RemoveItem("Prime_Punchmech"), nil)
  -- A removal takes the id from the mechs too.
  expect("GetItems after RemoveItem", game:GetItems(), "Pilot_Original,Brute_Shieldbash,Ranged_Lobber,")
  game:RemoveItem("Pilot_Original")
end)

-- ---- ValueBar, Effect, Objective, Corporation -------------------------------------------------

check("ValueBar", function()
  local bar = game:GetPower()
  expect("GetValue", bar:GetValue(), 4)
  expect("GetMax", bar:GetMax(), 7)
  expect("AddEvent", bar:AddEvent("Grid_Event"), nil)
  expect("GetValue after AddEvent", bar:GetValue(), 4)
  raises("ValueBar()", function() return ValueBar() end)
end)

check("Effect", function()
  local e = Effect()
  local numbers = { repair = 0, power = 0, grid = 0, money = 0, stock = 1, cores = 0,
                    people = 2147483647, xp = 0 }
  for name, value in pairs(numbers) do
    expect("Effect()." .. name, e[name], value)
    e[name] = 7
    expect("Effect." .. name .. " written", e[name], 7)
  end
  for _, name in ipairs({ "Text", "lua", "method", "function", "manual", "weapon", "structure",
                          "structure_passive", "pilot", "skill1", "skill2" }) do
    expect("Effect()." .. name, e[name], "")
    e[name] = name .. "!"
    expect("Effect." .. name .. " written", e[name], name .. "!")
  end
  expect("Effect().purchase", e.purchase, false)
  e.purchase = true
  expect("Effect.purchase written", e.purchase, true)
  expect("AddReward", e:AddReward("Bonus", 3), nil)
end)

check("Objective", function()
  local cases = {
    { "Objective(text, value)", Objective("T", 3), "", "", 0, 3, 3 },
    { "Objective(text, p1, p2, value)", Objective("T", "A", "B", 2), "A", "B", 0, 2, 2 },
    { "Objective(text, rep, potential)", Objective("T", 1, 2), "", "", 0, 1, 2 },
    { "Objective(text, p1, p2, rep, potential)", Objective("T", "A", "B", 0, 3), "A", "B", 0, 0, 3 },
    { "Objective(text, reward text)", Objective("T", "R"), "", "", REWARD_TECH, 1, 1 },
    { "Objective(text, p1, p2, reward text)", Objective("T", "A", "B", "R"), "A", "B", REWARD_TECH, 1, 1 },
  }
  for _, c in ipairs(cases) do
    local o = c[2]
    expect(c[1] .. " text", o.text, "T")
    expect(c[1] .. " param1", o.param1, c[3])
    expect(c[1] .. " param2", o.param2, c[4])
    expect(c[1] .. " category", o.category, c[5])
    expect(c[1] .. " rep", o.rep, c[6])
    expect(c[1] .. " potential", o.potential, c[7])
  end
  local o = Objective("Protect", 2, 2)
  o.category = REWARD_POWER
  o.param1 = "x"
  o.param2 = "y"
  o.text = "Guard"
  local failed = o:Failed()
  expect("Failed rep", failed.rep, 0)
  expect("Failed potential", failed.potential, 2)
  expect("Failed category", failed.category, REWARD_POWER)
  expect("Failed text", failed.text, "Guard")
  expect("Failed leaves the objective", o.rep, 2)
  local text = Objective("Protect", 1, 2):GetLuaString()
  expect("GetLuaString", text, 'Objective("Protect",1,2)')
  local back = loadstring("return " .. text)()
  expect("GetLuaString runs back: text", back.text, "Protect")
  expect("GetLuaString runs back: rep", back.rep, 1)
  expect("GetLuaString runs back: potential", back.potential, 2)
end)

-- The event dialog that GameMap:AddEvent takes, as scripts build it.
check("ChoiceEvent", function()
  expect("ChoiceEvent() text", ChoiceEvent():GetText(), "")
  local event = ChoiceEvent("Event_Text")
  expect("ChoiceEvent(text) text", event:GetText(), "Event_Text")
  local choice = Choice()
  choice.text = "Choice_Text"
  expect("AddChoice", event:AddChoice(choice), nil)
  local effect = Effect()
  effect.money = 2
  effect.Text = "Effect_Text"
  expect("SetEffect", event:SetEffect(effect), nil)
  -- The event text is the text of its effect.
  expect("SetEffect text", event:GetText(), "Effect_Text")
  expect("SetHiddenEffects", event:SetHiddenEffects(true), nil)
  expect("SetUniqueMech", event:SetUniqueMech(true), nil)
  expect("SetStartText", event:SetStartText("Start_Text"), nil)
  choice.failEvent = event
  expect("a choice's event copied whole", choice.failEvent:GetText(), "Effect_Text")
end)

check("Corporation", function()
  local corp = game:GetCorp()
  expect("ceo_personality", corp.ceo_personality, "CEO_Test")
  expect("name", corp.name, "Corp_Test")
  expect("bark_name", corp.bark_name, "Bark_Test")
  expect("ceo_name", corp.ceo_name, "Ceo_Name_Test")
  corp.name = "Changed"
  corp.ceo_personality = "Changed"
  corp.bark_name = "Changed"
  corp.ceo_name = "Changed"
  expect("written name", corp.name, "Changed")
  expect("the map's copy unchanged", game:GetCorp().name, "Corp_Test")
  raises("Corporation()", function() return Corporation() end)
  raises("GameMap()", function() return GameMap() end)
  raises("PawnFactory()", function() return PawnFactory() end)
  raises("BoardPawn()", function() return BoardPawn() end)
end)

