GameData = {["sector"] = 0, ["power"] = 5, ["power_max"] = 7, ["network"] = 5, ["networkMax"] = 7, }
RegionData = {["region0"] = {["state"] = 0, ["a\"b"] = 1, ["c\\"] = 2, ["d\
e"] = 3, ["]]"] = 4, }, }
