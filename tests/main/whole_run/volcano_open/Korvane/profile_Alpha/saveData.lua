GameData = {["save_version"] = 1, ["language"] = 1, ["network"] = 5, ["networkMax"] = 8, ["overflow"] = 0, ["seed"] = 1130372423, ["new_enemies"] = 0, ["new_missions"] = 0, ["new_equip"] = 0, ["difficulty"] = 1, ["new_abilities"] = 0, ["ach_info"] = {["squad"] = "Archive_A", ["trackers"] = {["Detritus_B_2"] = 0, ["Global_Challenge_Power"] = 1, ["Archive_A_1"] = 0, ["Archive_B_2"] = 0, ["Rust_A_2"] = 0, ["Rust_A_3"] = 0, ["Pinnacle_A_3"] = 0, ["Archive_B_1"] = 0, ["Pinnacle_B_3"] = 0, ["Detritus_B_1"] = 0, ["Pinnacle_B_1"] = 0, ["Global_Island_Mechs"] = 0, ["Global_Island_Building"] = 0, ["Squad_Mist_1"] = 0, ["Squad_Bomber_2"] = 0, ["Squad_Spiders_1"] = 0, ["Squad_Mist_2"] = 0, ["Squad_Heat_1"] = 0, ["Squad_Cataclysm_1"] = 0, ["Squad_Cataclysm_2"] = 0, ["Squad_Cataclysm_3"] = 0, },
},


["current"] = {["score"] = 4796, ["time"] = 110936.000000, ["kills"] = 1, ["damage"] = 0, ["failures"] = 3, ["difficulty"] = 1, ["victory"] = false, ["islands"] = 2, ["squad"] = 0, 
["mechs"] = {"PunchMech", "BulwarkMech", "LobberMech", },
["colors"] = {0, 0, 0, },
["weapons"] = {"Prime_Punchmech", "", "Brute_Shieldbash", "", "Ranged_Lobber", "", },
["pilot0"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot1"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["pilot2"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 2, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
},
["current_squad"] = 0, }
 

RegionData = {
["sector"] = 2, ["island"] = -1, ["secret"] = false, 
["island0"] = {["corporation"] = "Corp_Grass", ["id"] = 0, ["secured"] = true, },
["island1"] = {["corporation"] = "Corp_Desert", ["id"] = 1, ["secured"] = true, },
["island2"] = {["corporation"] = "Corp_Snow", ["id"] = 2, ["secured"] = false, },
["island3"] = {["corporation"] = "Corp_Factory", ["id"] = 3, ["secured"] = false, },

["final_region"] = {["mission"] = "Mission0", ["player"] = {["battle_type"] = 2, ["iCurrentTurn"] = 0, ["iTeamTurn"] = 1, ["iState"] = 4, ["sMission"] = "Mission0", ["iMissionType"] = 1, ["sBriefingMessage"] = "Final_Mission_Briefing", ["podReward"] = CreateEffect({}), ["secret"] = false, ["spawn_needed"] = false, ["env_time"] = 1000, ["actions"] = 0, ["iUndoTurn"] = 1, ["aiState"] = 0, ["aiDelay"] = 0.000000, ["aiSeed"] = 1101237010, ["victory"] = 2, ["undo_pawns"] = {},
["next_phase"] = -1, 

["map_data"] = {["version"] = 7, ["dimensions"] = Point( 8, 8 ), ["name"] = "volcano_slopes", ["enemy_kills"] = 0, 
["map"] = {{["loc"] = Point( 0, 0 ), ["terrain"] = 4, },
{["loc"] = Point( 0, 1 ), ["terrain"] = 4, },
{["loc"] = Point( 1, 1 ), ["terrain"] = 4, },
{["loc"] = Point( 1, 2 ), ["terrain"] = 6, },
{["loc"] = Point( 1, 6 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 145, ["people2"] = 0, ["health_max"] = 1, },
{["loc"] = Point( 2, 4 ), ["terrain"] = 3, ["lava"] = true, },
{["loc"] = Point( 2, 5 ), ["terrain"] = 6, },
{["loc"] = Point( 3, 3 ), ["terrain"] = 3, ["lava"] = true, },
{["loc"] = Point( 3, 4 ), ["terrain"] = 3, ["lava"] = true, },
{["loc"] = Point( 4, 0 ), ["terrain"] = 6, },
{["loc"] = Point( 4, 1 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 249, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 4, 2 ), ["terrain"] = 4, },
{["loc"] = Point( 4, 5 ), ["terrain"] = 4, },
{["loc"] = Point( 4, 6 ), ["terrain"] = 6, },
{["loc"] = Point( 5, 4 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 248, ["people2"] = 0, ["health_max"] = 2, },
{["loc"] = Point( 6, 2 ), ["terrain"] = 1, ["populated"] = 1, ["people1"] = 358, ["people2"] = 0, ["health_max"] = 3, },
{["loc"] = Point( 6, 6 ), ["terrain"] = 4, },
{["loc"] = Point( 7, 5 ), ["terrain"] = 0, },
{["loc"] = Point( 7, 6 ), ["terrain"] = 4, },
{["loc"] = Point( 7, 7 ), ["terrain"] = 4, },
},
["spawns"] = {"Scorpion2", "Hornet2", "Beetle2", "Spider1", },
["spawn_ids"] = {27, 28, 29, 30, },
["spawn_points"] = {Point(7,4), Point(7,2), Point(7,3), Point(6,1), },
["zones"] = {["deployment"] = {Point( 1, 2 ), Point( 1, 3 ), Point( 1, 4 ), Point( 1, 5 ), Point( 2, 1 ), Point( 2, 2 ), Point( 2, 3 ), Point( 2, 5 ), Point( 2, 6 ), Point( 3, 1 ), Point( 3, 2 ), Point( 3, 5 ), Point( 3, 6 ), },
["enemy"] = {Point( 6, 1 ), Point( 6, 3 ), Point( 6, 4 ), Point( 6, 5 ), Point( 7, 1 ), Point( 7, 2 ), Point( 7, 3 ), Point( 7, 4 ), Point( 7, 5 ), },
},
["tags"] = {"final_surface", "volcano", },


["pawn1"] = {["type"] = "Boss_Hive", ["name"] = "", ["id"] = 31, ["mech"] = false, ["offset"] = 0, ["primary"] = "BossBarrage", ["primary_uses"] = 1, ["iTeamId"] = 6, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = false, ["health"] = 7, ["max_health"] = 7, ["undo_state"] = {["health"] = 0, ["max_health"] = 0, },
["undo_ready"] = false, ["undo_point"] = Point(-1,-1), ["iMissionDamage"] = 0, ["location"] = Point(7,5), ["last_location"] = Point(-1,-1), ["bActive"] = true, ["iCurrentWeapon"] = 0, ["iTurnCount"] = 0, ["iTurnsRemaining"] = 0, ["undoPosition"] = Point(-1,-1), ["undoReady"] = false, ["iKillCount"] = 0, ["iOwner"] = 31, ["piTarget"] = Point(-1,-1), ["piOrigin"] = Point(-1,-1), ["piQueuedShot"] = Point(-1,-1), ["iQueuedSkill"] = -1, ["priorityTarget"] = Point(-1,-1), ["targetHistory"] = Point(-1,-1), },
["pawn_count"] = 1, ["blocked_points"] = {},
["blocked_type"] = {},
},


},
["state"] = 1, ["name"] = "Caldera Hive", },
}

IslandMissionKinds = {["GridStart_Mission0"] = "5", ["GridStart_Mission1"] = "5", ["GridStart_Mission2"] = "4", ["GridStart_Mission3"] = "4", ["GridStart_Mission4"] = "4", ["GridStart_Mission6"] = "5", ["GridStart_Mission7"] = "4", ["GridStart_Mission8"] = "5", ["Island"] = "1", ["Mission0"] = "Mission_FinalSurface", ["Mission1"] = "Mission_Teleport", ["Mission2"] = "Mission_Dynamo", ["Mission3"] = "Mission_Tremor", ["Mission4"] = "Mission_Storm", ["Mission5"] = "Mission_Kill", ["Mission6"] = "Mission_Teleport", ["Mission7"] = "Mission_Dynamo", ["Mission8"] = "Mission_Tower"}
 

SquadData = {
["money"] = 0, ["cores"] = 0, ["bIsFavor"] = false, ["repairs"] = 0, ["CorpReward"] = {CreateEffect({weapon = "Science_Pulse",}), CreateEffect({skill1 = "Reactor",skill2 = "Health",pilot = "Pilot_Pilgrim",}), CreateEffect({power = 2,}), },
["RewardClaimed"] = false, 


["pawn0"] = {["type"] = "PunchMech", ["name"] = "", ["id"] = 0, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 1, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Prime_Punchmech", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, 0, },
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["secondary"] = "Brute_Shieldbash", ["secondary_power"] = {0, 0, },
["secondary_power_class"] = true, ["secondary_mod1"] = {0, 0, },
["secondary_mod2"] = {},
["secondary_damaged"] = false, ["secondary_starting"] = false, ["secondary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["iOwner"] = 0, },


["pawn1"] = {["type"] = "BulwarkMech", ["name"] = "", ["id"] = 1, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Brute_Shieldbash", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, 0, },
["primary_mod2"] = {},
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 3, ["max_health"] = 3, ["iOwner"] = 1, },


["pawn2"] = {["type"] = "LobberMech", ["name"] = "", ["id"] = 2, ["mech"] = true, ["offset"] = 0, 
["reactor"] = {["iNormalPower"] = 0, ["iUsedPower"] = 1, ["iBonusPower"] = 0, ["iUsedBonus"] = 0, ["iUndoPower"] = 0, ["iUsedUndo"] = 0, },
["movePower"] = {0, },
["healthPower"] = {0, },
["primary"] = "Ranged_Lobber", ["primary_power"] = {1, },
["primary_power_class"] = false, ["primary_mod1"] = {0, },
["primary_mod2"] = {0, 0, },
["primary_damaged"] = false, ["primary_starting"] = true, ["primary_uses"] = 1, ["pilot"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 2, ["level"] = 0, ["travel"] = 0, ["final"] = 0, ["starting"] = true, },
["iTeamId"] = 1, ["timebonus"] = false, ["iFaction"] = 0, ["iKills"] = 0, ["is_corpse"] = true, ["health"] = 2, ["max_health"] = 2, ["iOwner"] = 2, },


["storage_size"] = 5, ["storage_3"] = {["weapon"] = "Ranged_Rocket", },
["storage_4"] = {},
["CorpStore"] = {CreateEffect({weapon = "Support_Shove",money = -2,}), CreateEffect({weapon = "Passive_Plating",money = -2,}), CreateEffect({weapon = "Prime_Drill",money = -2,}), CreateEffect({stock = 0,}), CreateEffect({money = -3,stock = -1,cores = 1,}), CreateEffect({money = -1,power = 1,stock = -1,}), },
["island_store_count"] = 1, ["store_undo_size"] = 0, }
 

