-- Story events: trees of pages that the event dialog walks one page at a time. Each option
-- leads to a page of its own; a page's effect is paid out (or charged) when the player leaves it.

-- A stranded convoy: a chance test on the squad's morale, an option that only a squad with
-- enough morale is offered, and one that costs reputation.
function CreateConvoyEvent()
  local event = ChoiceEvent()
  event:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Text") }))

  -- Page two after the escort succeeds; page three closes the story.
  local thanks = ChoiceEvent()
  thanks:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Thanks_Text") }))

  local arrived = ChoiceEvent()
  arrived:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Escort_Text"), money = 2,
                                   manual = GetText("Event_Convoy_Escort_Reward") }))
  local onward = Choice()
  onward.text = GetText("Event_Convoy_Onward")
  onward.choiceEvent = thanks
  arrived:AddChoice(onward)

  local lost = ChoiceEvent()
  lost:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Lost_Text"), money = -1 }))

  local escort = Choice()
  escort.text = GetText("Event_Convoy_Escort")
  local chance = Requirement()
  chance.skill = "Morale"
  chance.level = 4
  chance.Text = GetText("Event_Convoy_Escort_Req")
  escort.req = chance
  escort.choiceEvent = arrived
  escort.failEvent = lost
  event:AddChoice(escort)

  local clear = Choice()
  clear.text = GetText("Event_Convoy_Clear")
  local hard = Requirement()
  hard.skill = "Morale"
  hard.level = 2
  hard.required = true
  clear.req = hard
  local cleared = ChoiceEvent()
  cleared:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Clear_Text"), cores = 1 }))
  clear.choiceEvent = cleared
  event:AddChoice(clear)

  local supply = Choice()
  supply.text = GetText("Event_Convoy_Supply")
  local supplied = ChoiceEvent()
  supplied:SetEffect(CreateEffect({ Text = GetText("Event_Convoy_Supply_Text"), money = -2 }))
  supply.choiceEvent = supplied
  event:AddChoice(supply)

  return event
end
