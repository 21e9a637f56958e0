-- Two effect lists built the way weapon scripts build theirs, each with a delay inside, handed
-- to the board. The test that runs this file steps the frames and reads the board.

local first = SkillEffect()
first:AddDamage(SpaceDamage(Point(1, 1), 1))
first:AddDelay(0.5)
first:AddDamage(SpaceDamage(Point(2, 2), 1))
Board:AddEffect(first)

local second = SkillEffect()
local hit = SpaceDamage(Point(3, 3), 1)
hit.fDelay = 0.25
second:AddDamage(hit)
second:AddDamage(SpaceDamage(Point(4, 4), 1))
Board:AddEffect(second)

Board:AddDelay(1)
Board:AddEffect(SpaceDamage(Point(5, 5), 2))
