GameData = {["sector"] = 0, ["power"] = 5, ["power_max"] = 7, ["network"] = 5, ["networkMax"] = 7, }
RegionData = {["region0"] = {["mission"] = "Mission_Kill", ["state"] = 1, ["player"] = {["iState"] = 0, ["sMission"] = "Board", ["victory"] = 2, ["map_data"] = {["dimensions"] = Point( 8, 8 ), ["map"] = {}, ["pawn_count"] = 0, }, }, }, }
