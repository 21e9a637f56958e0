GameData = {["sector"] = 0, ["power"] = 20, ["power_max"] = 20, }


RegionData = {["region0"] = {["mission"] = "Mission_Kill", ["state"] = 1, ["player"] = {["battle_type"] = 0, ["iCurrentTurn"] = 1, ["iTeamTurn"] = 1, ["iState"] = 0, ["sMission"] = "Mission_Kill", ["iMissionType"] = 0, ["sBriefingMessage"] = "", ["podReward"] = CreateEffect({}), ["secret"] = false, ["spawn_needed"] = false, ["env_time"] = 1000, ["actions"] = 0, ["iUndoTurn"] = 1, ["aiState"] = 0, ["aiDelay"] = 0.000000, ["aiSeed"] = 1909044414, ["victory"] = 2, ["undo_pawns"] = {1, 2, },


["map_data"] = {["version"] = 7, ["dimensions"] = Point( 8, 8 ), ["name"] = "grass_lake", ["enemy_kills"] = 0, 
["map"] = {{["loc"] = Point( 1, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 78, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 1, 2 ), ["terrain"] = 0, },
{["loc"] = Point( 1, 3 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 68, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 1, 5 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 180, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 1, 7 ), ["terrain"] = 6, },
{["loc"] = Point( 2, 1 ), ["terrain"] = 0, },
{["loc"] = Point( 2, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 2, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 2, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 2, 6 ), ["terrain"] = 0, },
{["loc"] = Point( 3, 1 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 5 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 6 ), ["terrain"] = 0, ["item"] = "Item_Mine", },
{["loc"] = Point( 4, 1 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 5 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 6, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 198, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 4 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 184, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 6 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 292, ["people2"] = 0, ["health_max"] = 3, },
{["loc"] = Point( 7, 0 ), ["terrain"] = 6, },
{["loc"] = Point( 7, 1 ), ["terrain"] = 0, },
{["loc"] = Point( 7, 2 ), ["terrain"] = 0, },
{["loc"] = Point( 7, 3 ), ["terrain"] = 0, },
{["loc"] = Point( 7, 5 ), ["terrain"] = 0, },
},
["rain"] = 3, ["rain_type"] = 0, ["spawns"] = {},
["spawn_ids"] = {},
["spawn_points"] = {},
["zones"] = {["deployment"] = {Point( 1, 1 ), Point( 1, 2 ), Point( 1, 3 ), Point( 1, 4 ), Point( 1, 5 ), Point( 1, 6 ), Point( 2, 1 ), Point( 2, 2 ), Point( 2, 5 ), Point( 2, 6 ), Point( 3, 1 ), Point( 3, 2 ), Point( 3, 6 ), },
["enemy"] = {Point( 7, 1 ), Point( 7, 2 ), Point( 7, 3 ), Point( 7, 4 ), Point( 7, 5 ), Point( 7, 6 ), },
},
["tags"] = {"generic", "grass", "water", "kill", },


["pawn1"] = {["type"] = "PunchMech", ["name"] = "", ["id"] = 0, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Prime_Punchmech", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, 0, },
["primary_damaged"] = false, ["primary_starting"] = false, ["primary_uses"] = 1, ["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(2,6), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 0, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn2"] = {["type"] = "BulwarkMech", ["name"] = "", ["id"] = 1, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Brute_Shieldbash", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, 0, },
["primary_mod2"] = {},
["primary_damaged"] = false, ["primary_starting"] = false, ["primary_uses"] = 1, ["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(2,1), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 1, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn3"] = {["type"] = "LobberMech", ["name"] = "", ["id"] = 2, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Ranged_Lobber", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, },
["primary_damaged"] = false, ["primary_starting"] = false, ["primary_uses"] = 1, ["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 2, ["max_health"] = 2, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(1,2), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 2, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn4"] = {["type"] = "Scorpion1", ["name"] = "", ["id"] = 11, ["mech"] = false, ["offset"] = 0, ["primary"] = "ScorpionAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(7,2), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 0, ["iTurnsRemaining"] = 0, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 11, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn5"] = {["type"] = "Scorpion1", ["name"] = "", ["id"] = 8, ["mech"] = false, ["offset"] = 0, ["primary"] = "ScorpionAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(7,5), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 0, ["iTurnsRemaining"] = 0, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 8, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn6"] = {["type"] = "Hornet1", ["name"] = "", ["id"] = 9, ["mech"] = false, ["offset"] = 0, ["primary"] = "HornetAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 2, ["max_health"] = 2, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(7,3), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 0, ["iTurnsRemaining"] = 0, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 9, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn7"] = {["type"] = "Beetle1", ["name"] = "", ["id"] = 10, ["mech"] = false, ["offset"] = 0, ["primary"] = "BeetleAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 4, ["max_health"] = 4, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(7,1), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 0, ["iTurnCount"] = 0, ["iTurnsRemaining"] = 0, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 10, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },
["pawn_count"] = 7, ["blocked_points"] = {},
["blocked_type"] = {},
},


},
},
}

