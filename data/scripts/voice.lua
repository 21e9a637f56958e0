-- Voice lines. The voice step of an effect (SkillEffect:AddVoice) runs
-- PrepareVoiceEvent("<event>", <unit id>) when the board reaches it.

-- Until the voice popups exist, the event goes straight to TriggerVoiceEvent, with no second
-- speaker. Quiet while either of the two is missing.
function PrepareVoiceEvent(id, pawn)
  if TriggerVoiceEvent == nil or VoiceEvent == nil then
    LogOnce("Voice", id)
    return
  end
  TriggerVoiceEvent(VoiceEvent(id, pawn, -1))
end

-- The voice events the board raises (a mech or a xeno blocking an emerge, a unit emerging, an
-- incoming pod). Until the voice popups exist each is only logged, once.
VOICE_EVENTS = {
  Emerge_FailedMech = true,
  Emerge_FailedXeno = true,
  Emerge_Success = true,
  Secret_Arriving = true,
  PodDetected = true,
}

local heard = {}

function TriggerVoiceEvent(event, extra)
  local id = type(event) == "string" and event or event.id
  if not heard[id] then
    heard[id] = true
    if VOICE_EVENTS[id] then
      print("Voice event: " .. tostring(id))
    else
      print("Voice event not defined: " .. tostring(id))
    end
  end
end

-- Controller rumbles of the game's events: a magnitude (0 to 1) and a length in milliseconds.
-- An event not listed does not rumble.
RUMBLES = {
  crawlout = { 0.3, 250 },
  board_dropin = { 0.5, 400 },
  board_floatout = { 0.25, 300 },
  final_explosion = { 1.0, 1200 },
  shield_down = { 0.4, 150 },
  webbed = { 0.3, 200 },
  pawn_lands = { 0.35, 120 },
  mech_timetravel = { 0.6, 500 },
  dropper = { 0.5, 250 },
  gameover = { 0.8, 900 },
  install_core = { 0.3, 150 },
  install_pilot = { 0.25, 150 },
  install_weapon = { 0.25, 150 },
  power_something = { 0.2, 100 },
  start_hangar = { 0.5, 350 },
  single_hangar = { 0.3, 200 },
}

function GetRumble(event)
  local r = RUMBLES[event]
  if r == nil then
    return JoyRumble(0, 0)
  end
  return JoyRumble(r[1], r[2])
end
