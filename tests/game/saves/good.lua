GameData = {["name"] = "good", ["sector"] = 1, ["pos"] = Point(3,4), }

