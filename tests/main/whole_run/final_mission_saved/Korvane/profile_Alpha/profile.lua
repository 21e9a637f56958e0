Profile = {
["version"] = 1, ["visible_name"] = "Alpha", ["opening"] = false, ["hide_tutorials"] = false, 
["last_squad"] = 0, ["last_pilot"] = 1, 
["timer"] = 127686.000000, 
["unlocked_island"] = 2, 

["tutorials"] = {"Tutorial_Opening", "Tutorial_Cores", "Tutorial_Cores2", "Tutorial_Weapon", "Tutorial_Cores3", },

["squads"] = {true, false, false, false, false, false, false, false, false, false, false, false, false, false, false, false, },

["pilots"] = {"Pilot_Original", },


["achievements"] = {["Archive_A_3"] = 1, ["Global_Island_Building"] = 1, ["Global_Island_Mechs"] = 1, },

["trackers"] = {["Global_Pilot_Final"] = 1, ["Global_Challenge_New"] = 1, ["Global_Challenge_Power"] = 1, ["Global_Challenge_Perfect"] = 3, ["Global_Meta_Block"] = 3, ["Global_Pilot_Unlocked"] = 1, ["Archive_A_3"] = 1, ["Global_Meta_Rescue"] = 4796, },


["stat_tracker"] = {["games"] = 0, ["travelers"] = 0, ["kills"] = 1, ["islands"] = 2, ["pods"] = 0, ["total"] = 4796, ["victories"] = {0, 0, 0, },


["current"] = {["score"] = 4796, ["time"] = 127686.000000, ["kills"] = 1, ["damage"] = 0, ["failures"] = 3, ["difficulty"] = 1, ["victory"] = false, ["islands"] = 2, ["squad"] = 0, 
["mechs"] = {"PunchMech", "BulwarkMech", "LobberMech", },
["colors"] = {0, 0, 0, },
["weapons"] = {"Prime_Punchmech", "", "Brute_Shieldbash", "", "Ranged_Lobber", "", },
["pilot0"] = {["id"] = "Pilot_Original", ["name"] = "Kestrel Vane", ["name_id"] = "Pilot_Original_Name", ["renamed"] = false, ["skill1"] = 3, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 1, ["starting"] = true, },
["pilot1"] = {["id"] = "Pilot_Soldier", ["name"] = "Wim Vale", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 0, ["skill2"] = 2, ["exp"] = 0, ["level"] = 0, ["travel"] = 0, ["final"] = 1, ["starting"] = true, },
["pilot2"] = {["id"] = "Pilot_Soldier", ["name"] = "Isla Webb", ["name_id"] = "", ["renamed"] = false, ["skill1"] = 1, ["skill2"] = 0, ["exp"] = 2, ["level"] = 0, ["travel"] = 0, ["final"] = 1, ["starting"] = true, },
},


["squad0"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 1, },

["squad1"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad2"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad3"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad4"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad5"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad6"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad7"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad8"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad9"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad10"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad11"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad12"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad13"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad14"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["squad15"] = {["victories"] = {0, 0, 0, },
["games"] = 0, ["score"] = 0, ["kills"] = 0, },

["pilots"] = {

["Pilot_Original"] = {["battles"] = 6, ["kills"] = 0, },

["Pilot_Soldier"] = {["battles"] = 12, ["kills"] = 1, },
},

["enemies"] = {

["Beetle1"] = {["battles"] = 0, ["kills"] = 0, ["damage"] = 1, },

["Hornet1"] = {["battles"] = 0, ["kills"] = 0, ["deaths"] = 1, },

["Scorpion1"] = {["battles"] = 0, ["kills"] = 0, ["damage"] = 1, },
},
},
}
