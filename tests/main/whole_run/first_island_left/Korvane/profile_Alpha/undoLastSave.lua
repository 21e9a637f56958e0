GameData = {["save_version"] = 1, ["language"] = 1, ["network"] = 5, ["networkMax"] = 7, ["overflow"] = 0, ["seed"] = 1365080165, ["new_enemies"] = 0, ["new_missions"] = 0, ["new_equip"] = 0, ["difficulty"] = 1, ["new_abilities"] = 0, ["ach_info"] = {["squad"] = "Archive_A", ["trackers"] = {["Detritus_B_2"] = 0, ["Global_Challenge_Power"] = 0, ["Archive_A_1"] = 0, ["Archive_B_2"] = 0, ["Rust_A_2"] = 0, ["Rust_A_3"] = 0, ["Pinnacle_A_3"] = 0, ["Archive_B_1"] = 0, ["Pinnacle_B_3"] = 0, ["Detritus_B_1"] = 0, ["Pinnacle_B_1"] = 0, ["Global_Island_Mechs"] = 0, ["Global_Island_Building"] = 0, ["Squad_Mist_1"] = 0, ["Squad_Bomber_2"] = 0, ["Squad_Spiders_1"] = 0, ["Squad_Mist_2"] = 0, ["Squad_Heat_1"] = 0, ["Squad_Cataclysm_1"] = 0, ["Squad_Cataclysm_2"] = 0, ["Squad_Cataclysm_3"] = 0, },
},


["current"] = {["score"] = 0, ["time"] = 16031.000000, ["kills"] = 0, ["damage"] = 0, ["failures"] = 0, ["difficulty"] = 1, ["victory"] = false, ["squad"] = 0, 
["mechs"] = {"PunchMech", "BulwarkMech", "LobberMech", },
["colors"] = {0, 0, 0, },
["weapons"] = {"Prime_Punchmech", "", "Brute_Shieldbash", "", "Ranged_Lobber", "", },
["pilot0"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot1"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot2"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
},
["current_squad"] = 0, ["undosave"] = true, }
 

RegionData = {
["sector"] = 0, ["island"] = 0, ["secret"] = false, 
["island0"] = {["corporation"] = "Corp_Grass", ["id"] = 0, ["secured"] = false, },
["island1"] = {["corporation"] = "Corp_Desert", ["id"] = 1, ["secured"] = false, },
["island2"] = {["corporation"] = "Corp_Snow", ["id"] = 2, ["secured"] = false, },
["island3"] = {["corporation"] = "Corp_Factory", ["id"] = 3, ["secured"] = false, },

["turn"] = 0, ["iTower"] = 3, ["quest_tracker"] = 0, ["quest_id"] = 0, ["podRewards"] = {CreateEffect({cores = 1,}), CreateEffect({power = 1,}), CreateEffect({money = 2,}), },


["region0"] = {["mission"] = "Mission6", ["state"] = 0, ["name"] = "Barley Cross", },

["region1"] = {["mission"] = "Mission3", ["state"] = 0, ["name"] = "Harrow Fields", },

["region2"] = {["mission"] = "Mission2", ["player"] = {["battle_type"] = 0, ["iCurrentTurn"] = 1, ["iTeamTurn"] = 1, ["iState"] = 0, ["sMission"] = "Mission2", ["iMissionType"] = 0, ["sBriefingMessage"] = "Briefing_Mission_Storm", ["podReward"] = CreateEffect({}), ["secret"] = false, ["spawn_needed"] = false, ["env_time"] = 1000, ["actions"] = 0, ["iUndoTurn"] = 1, ["aiState"] = 3, ["aiDelay"] = 0.000000, ["aiSeed"] = 1626978982, ["victory"] = 2, ["undo_pawns"] = {},


["map_data"] = {["version"] = 7, ["dimensions"] = Point( 8, 8 ), ["name"] = "grass_river", ["enemy_kills"] = 0, 
["map"] = {{["loc"] = Point( 0, 2 ), ["terrain"] = 6, },
{["loc"] = Point( 1, 1 ), ["terrain"] = 6, },
{["loc"] = Point( 1, 2 ), ["terrain"] = 0, },
{["loc"] = Point( 1, 3 ), ["terrain"] = 0, },
{["loc"] = Point( 1, 6 ), ["terrain"] = 4, },
{["loc"] = Point( 2, 0 ), ["terrain"] = 4, },
{["loc"] = Point( 2, 4 ), ["terrain"] = 6, },
{["loc"] = Point( 3, 2 ), ["terrain"] = 0, },
{["loc"] = Point( 5, 0 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 1 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 5 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 6 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 7 ), ["terrain"] = 3, },
{["loc"] = Point( 6, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 84, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 6, 4 ), ["terrain"] = 0, },
{["loc"] = Point( 6, 5 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 241, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 6 ), ["terrain"] = 0, },
{["loc"] = Point( 7, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 194, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 7, 3 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 200, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 7, 7 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 281, ["people2"] = 0, ["health_max"] = 3, },
},
["pod"] = Point(4,1), ["rain"] = 2, ["rain_type"] = 0, ["spawns"] = {},
["spawn_ids"] = {},
["spawn_points"] = {},
["zones"] = {["deployment"] = {Point( 1, 1 ), Point( 1, 2 ), Point( 1, 3 ), Point( 1, 4 ), Point( 1, 5 ), Point( 1, 6 ), Point( 2, 1 ), Point( 2, 2 ), Point( 2, 3 ), Point( 2, 4 ), Point( 2, 5 ), Point( 2, 6 ), Point( 3, 1 ), Point( 3, 2 ), Point( 3, 3 ), Point( 3, 4 ), Point( 3, 5 ), Point( 3, 6 ), },
["enemy"] = {Point( 6, 1 ), Point( 6, 2 ), Point( 6, 3 ), Point( 6, 4 ), Point( 6, 5 ), Point( 6, 6 ), Point( 7, 2 ), Point( 7, 5 ), },
},
["tags"] = {"generic", "grass", "river", "storm", },


["pawn1"] = {["type"] = "Scorpion1", ["name"] = "", ["id"] = 92, ["mech"] = false, ["offset"] = 0, ["primary"] = "ScorpionAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(6,4), ["last_location"] = Point(6,3), ["iCurrentWeapon"] = 1, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 5, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 92, ["piTarget"] = Point(6,5), ["piOrigin"] = Point(6,4), ["piQueuedShot"] = Point(6,5), ["iQueuedSkill"] = 1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(6,5), },


["pawn2"] = {["type"] = "Hornet1", ["name"] = "", ["id"] = 93, ["mech"] = false, ["offset"] = 0, ["primary"] = "HornetAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 2, ["max_health"] = 2, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(3,2), ["last_location"] = Point(3,3), ["iCurrentWeapon"] = 1, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 5, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 93, ["piTarget"] = Point(1,2), ["piOrigin"] = Point(3,2), ["piQueuedShot"] = Point(1,2), ["iQueuedSkill"] = 1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(1,2), },


["pawn3"] = {["type"] = "Beetle1", ["name"] = "", ["id"] = 94, ["mech"] = false, ["offset"] = 0, ["primary"] = "BeetleAtk1", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 4, ["max_health"] = 4, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(6,6), ["last_location"] = Point(-1,-1), ["iCurrentWeapon"] = 1, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 5, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 94, ["piTarget"] = Point(6,1), ["piOrigin"] = Point(6,6), ["piQueuedShot"] = Point(6,1), ["iQueuedSkill"] = 1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(6,1), },


["pawn4"] = {["type"] = "PunchMech", ["name"] = "", ["id"] = 0, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Prime_Punchmech", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, 0, },
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(1,1), ["last_location"] = Point(-1,-1), ["bActive"] = true, ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 0, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn5"] = {["type"] = "BulwarkMech", ["name"] = "", ["id"] = 1, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Brute_Shieldbash", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, 0, },
["primary_mod2"] = {},
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(1,2), ["last_location"] = Point(-1,-1), ["bActive"] = true, ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 1, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },


["pawn6"] = {["type"] = "LobberMech", ["name"] = "", ["id"] = 2, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Ranged_Lobber", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, },
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 2, ["max_health"] = 2, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(1,3), ["last_location"] = Point(-1,-1), ["bActive"] = true, ["iCurrentWeapon"] = 0, ["iTurnCount"] = 1, ["iTurnsRemaining"] = 4, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 2, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },
["pawn_count"] = 6, ["blocked_points"] = {},
["blocked_type"] = {},
},


},
["state"] = 1, ["name"] = "Oatreach", },

["region3"] = {["mission"] = "", ["state"] = 2, ["name"] = "Outlying District", ["objectives"] = {},
},

["region4"] = {["mission"] = "Mission5", ["state"] = 0, ["name"] = "Fennel Bay", },

["region5"] = {["mission"] = "Mission4", ["state"] = 0, ["name"] = "Wheatmere", },

["region6"] = {["mission"] = "Mission1", ["state"] = 0, ["name"] = "Millbrook", },

["region7"] = {["mission"] = "Mission7", ["player"] = {["battle_type"] = 0, ["iCurrentTurn"] = 0, ["iTeamTurn"] = 1, ["iState"] = 4, ["sMission"] = "Mission7", ["iMissionType"] = 0, ["sBriefingMessage"] = "Briefing_Mission_Teleport", ["podReward"] = CreateEffect({}), ["secret"] = false, ["spawn_needed"] = false, ["env_time"] = 1000, ["actions"] = 0, ["iUndoTurn"] = 1, ["aiState"] = 0, ["aiDelay"] = 0.000000, ["aiSeed"] = 1616955294, ["victory"] = 2, ["undo_pawns"] = {},


["map_data"] = {["version"] = 7, ["dimensions"] = Point( 8, 8 ), ["name"] = "grass_lake", ["enemy_kills"] = 0, 
["map"] = {{["loc"] = Point( 0, 6 ), ["terrain"] = 6, },
{["loc"] = Point( 1, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 107, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 1, 3 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 79, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 1, 5 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 191, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 1, 7 ), ["terrain"] = 6, },
{["loc"] = Point( 2, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 2, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 1 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 3, 5 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 1 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 4 ), ["terrain"] = 3, },
{["loc"] = Point( 4, 5 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 2 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 3 ), ["terrain"] = 3, },
{["loc"] = Point( 5, 5 ), ["terrain"] = 6, },
{["loc"] = Point( 5, 6 ), ["terrain"] = 6, },
{["loc"] = Point( 6, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 166, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 4 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 181, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 6 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 276, ["people2"] = 0, ["health_max"] = 3, },
{["loc"] = Point( 6, 7 ), ["terrain"] = 6, },
},
["teleports"] = {Point( 2, 3 ), Point( 5, 4 ), },
["tele_history"] = {-1, -1, -1, -1, },
["spawns"] = {"Scorpion1", "Hornet1", "Beetle1", },
["spawn_ids"] = {95, 96, 97, },
["spawn_points"] = {Point(7,2), Point(7,5), Point(7,1), },
["zones"] = {["deployment"] = {Point( 1, 1 ), Point( 1, 2 ), Point( 1, 3 ), Point( 1, 4 ), Point( 1, 5 ), Point( 1, 6 ), Point( 2, 1 ), Point( 2, 2 ), Point( 2, 5 ), Point( 2, 6 ), Point( 3, 1 ), Point( 3, 2 ), Point( 3, 6 ), },
["enemy"] = {Point( 7, 1 ), Point( 7, 2 ), Point( 7, 3 ), Point( 7, 4 ), Point( 7, 5 ), Point( 7, 6 ), },
},
["tags"] = {"generic", "grass", "water", "teleport", },
["pawn_count"] = 0, ["blocked_points"] = {},
["blocked_type"] = {},
},


},
["state"] = 1, ["name"] = "Stonewick", },
["iBattleRegion"] = 2, }

IslandMissionKinds = {["GridStart_Mission2"] = "5", ["GridStart_Mission7"] = "5", ["Island"] = "0", ["Mission1"] = "Mission_Teleport", ["Mission2"] = "Mission_Storm", ["Mission3"] = "Mission_Kill", ["Mission4"] = "Mission_Teleport", ["Mission5"] = "Mission_Storm", ["Mission6"] = "Mission_Kill", ["Mission7"] = "Mission_Teleport", ["Mission8"] = "Mission_Tower"}
 

SquadData = {
["money"] = 0, ["cores"] = 0, ["bIsFavor"] = false, ["repairs"] = 0, ["CorpReward"] = {CreateEffect({weapon = "Ranged_Rocket",}), CreateEffect({skill1 = "Health",skill2 = "Grid",pilot = "Pilot_Warden",}), CreateEffect({power = 2,}), },
["RewardClaimed"] = false, 
["skip_pawns"] = true, 

["storage_size"] = 3, ["CorpStore"] = {CreateEffect({weapon = "Prime_Spear",money = -2,}), CreateEffect({weapon = "Science_Aegis",money = -2,}), CreateEffect({stock = 0,}), CreateEffect({stock = 0,}), CreateEffect({money = -3,stock = -1,cores = 1,}), CreateEffect({money = -1,power = 1,stock = -1,}), },
["island_store_count"] = 0, ["store_undo_size"] = 0, }
 

