GameData = {["sector"] = 0, ["power"] = 5, ["power_max"] = 7, ["network"] = 5, ["networkMax"] = 7, }
RegionData = {["region0"] = {["mission"] = "print", ["state"] = 0, }, }
