GameData = {["name"] = "backup", ["sector"] = 1, ["pos"] = Point(3,4), }

