-- Items lying on tiles. Image: the picture on the tile; Damage: the effect step the tile takes
-- when the item is used up (a unit steps on it, the tile is hit or burns); UsedImage: what
-- stays behind; Tooltip: the text key of its tooltip; Icon: its picture in the tile panel.

-- The step of an item. Where only the basic types are registered (tools, some tests) an item
-- has no step, which reads as the default one.
local function Step(fields)
  if not SpaceDamage then
    return nil
  end
  local step = SpaceDamage(0)
  for key, value in pairs(fields) do
    step[key] = value
  end
  return step
end

Item_Mine = {
  Image = "combat/item_mine.png",
  Damage = Step({ iDamage = 3, sSound = "/impact/generic/explosion_large" }),
  UsedImage = "combat/item_mine_used.png",
  Tooltip = "Item_Mine_Text",
  Icon = "combat/item_mine.png",
}

Freeze_Mine = {
  Image = "combat/item_freeze_mine.png",
  Damage = Step({ iFrozen = 1 }),
  UsedImage = "combat/item_freeze_mine_used.png",
  Tooltip = "Freeze_Mine_Text",
  Icon = "combat/item_freeze_mine.png",
}

-- Picked up by a mech: it repairs instead of hurting, and leaves nothing.
Item_Repair_Mine = {
  Image = "combat/item_repair.png",
  Damage = Step({ iDamage = -10 }),
  UsedImage = "",
  Tooltip = "Item_Repair_Mine_Text",
  Icon = "combat/item_repair.png",
}
