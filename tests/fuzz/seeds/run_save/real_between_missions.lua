GameData = {["sector"] = 0, ["power"] = 20, ["power_max"] = 20, }


RegionData = {["region0"] = {["mission"] = "Mission_Kill", ["state"] = 0, },
}

