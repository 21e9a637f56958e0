GameData = {sector = "x"}
RegionData = {region0 = {state = 0}}
