-- Voice lines. The voice step of an effect (SkillEffect:AddVoice) runs
-- PrepareVoiceEvent("<event>", <unit id>) when the board reaches it.

-- The event goes straight to TriggerVoiceEvent, with no second speaker. Quiet while either of
-- the two is missing.
function PrepareVoiceEvent(id, pawn)
  if TriggerVoiceEvent == nil or VoiceEvent == nil then
    LogOnce("Voice", id)
    return
  end
  TriggerVoiceEvent(VoiceEvent(id, pawn, -1))
end

-- Radio lines. Each event below names its speaker and the dialog keys of its lines; one key is
-- drawn at random and queued as a VoicePopup through the campaign map (Game:AddVoicePopup).
-- A pilot who speaks another language says the key with that language's suffix first, and the
-- box turns it into the player's language while it shows. Events without lines are only logged,
-- once.
--   speaker "pawn1": the unit of the event; "another": a squad unit other than the event's;
--   "ceo": the current corporation's CEO.
VOICE_LINES = {
  MissionStart = { speaker = "ceo", keys = { "Voice_MissionStart_1", "Voice_MissionStart_2" } },
  Gamestart = { speaker = "pawn1", keys = { "Voice_Gamestart_1", "Voice_Gamestart_2" } },
  Gamestart_PostVictory = { speaker = "pawn1", keys = { "Voice_Gamestart_PostVictory_1" } },
  Gamestart_Alien = { speaker = "pawn1", keys = { "Voice_Gamestart_Alien_1" } },
  XenoKilled = { speaker = "pawn1",
    keys = { "Voice_XenoKilled_1", "Voice_XenoKilled_2", "Voice_XenoKilled_3" } },
  BldgDamaged = { speaker = "pawn1", keys = { "Voice_BldgDamaged_1", "Voice_BldgDamaged_2" } },
  PilotDeath = { speaker = "another", keys = { "Voice_PilotDeath_1", "Voice_PilotDeath_2" } },
  Pilot_Level = { speaker = "pawn1", keys = { "Voice_Pilot_Level_1", "Voice_Pilot_Level_2" } },
  Emerge_Detected = { speaker = "another",
    keys = { "Voice_Emerge_Detected_1", "Voice_Emerge_Detected_2" } },
  Emerge_FailedMech = { speaker = "pawn1",
    keys = { "Voice_Emerge_FailedMech_1", "Voice_Emerge_FailedMech_2" } },
  Emerge_FailedXeno = { speaker = "another",
    keys = { "Voice_Emerge_FailedXeno_1", "Voice_Emerge_FailedXeno_2" } },
  Emerge_Success = { speaker = "another",
    keys = { "Voice_Emerge_Success_1", "Voice_Emerge_Success_2" } },
  Mech_Shielded = { speaker = "pawn1", keys = { "Voice_Mech_Shielded_1" } },
  Mech_ShieldDown = { speaker = "pawn1", keys = { "Voice_Mech_ShieldDown_1" } },
  PodCollected = { speaker = "pawn1", keys = { "Voice_PodCollected_1" } },
  PodDetected = { speaker = "another", keys = { "Voice_PodDetected_1" } },
  KYV_Found = { speaker = "ceo", keys = { "Voice_KYV_Found_1" } },
  PodDestroyed = { speaker = "another", keys = { "Voice_PodDestroyed_1" } },
  Gameover = { speaker = "ceo", keys = { "Voice_Gameover_1" } },
  PilotDeath_AI = { speaker = "another", keys = { "Voice_PilotDeath_AI_1" } },
  PowerCritical = { speaker = "ceo", keys = { "Voice_PowerCritical_1" } },
  BldgDamaged_Enemy = { speaker = "another",
    keys = { "Voice_BldgDamaged_Enemy_1", "Voice_BldgDamaged_Enemy_2" } },
  Bldg_Resisted = { speaker = "ceo", keys = { "Voice_Bldg_Resisted_1" } },
  XenoKilled_Enemy = { speaker = "another", keys = { "Voice_XenoKilled_Enemy_1" } },
  DoubleXenoKill = { speaker = "pawn1", keys = { "Voice_DoubleXenoKill_1" } },
  DoubleXenoKill_Enemy = { speaker = "another", keys = { "Voice_DoubleXenoKill_Enemy_1" } },
  Xeno_Drown = { speaker = "another", keys = { "Voice_Xeno_Drown_1" } },
  Xeno_Fall = { speaker = "another", keys = { "Voice_Xeno_Fall_1" } },
  Xeno_Frozen = { speaker = "another", keys = { "Voice_Xeno_Frozen_1" } },
  Xeno_Smoke = { speaker = "another", keys = { "Voice_Xeno_Smoke_1" } },
  BotKilled = { speaker = "pawn1", keys = { "Voice_BotKilled_1" } },
  BotKilled_Enemy = { speaker = "another", keys = { "Voice_BotKilled_Enemy_1" } },
  MntDestroyed = { speaker = "pawn1", keys = { "Voice_MntDestroyed_1" } },
  MntDestroyed_Enemy = { speaker = "another", keys = { "Voice_MntDestroyed_Enemy_1" } },
  Mech_LowHealth = { speaker = "pawn1", keys = { "Voice_Mech_LowHealth_1" } },
  Mech_Repaired = { speaker = "pawn1", keys = { "Voice_Mech_Repaired_1" } },
  Death_Revived = { speaker = "pawn1", keys = { "Voice_Death_Revived_1" } },
  Mission_ResetTurn = { speaker = "another",
    keys = { "Voice_Mission_ResetTurn_1", "Voice_Mission_ResetTurn_2" } },
  Upgrade_NoWeapon = { speaker = "pawn1",
    keys = { "Voice_Upgrade_NoWeapon_1", "Voice_Upgrade_NoWeapon_2" } },
  Upgrade_PowerWeapon = { speaker = "pawn1",
    keys = { "Voice_Upgrade_PowerWeapon_1", "Voice_Upgrade_PowerWeapon_2" } },
  Upgrade_PowerGeneric = { speaker = "pawn1",
    keys = { "Voice_Upgrade_PowerGeneric_1", "Voice_Upgrade_PowerGeneric_2" } },
  MissionFinal_Start = { speaker = "pawn1", keys = { "Voice_MissionFinal_Start_1" } },
  MissionFinal_StartResponse = { speaker = "another",
    keys = { "Voice_MissionFinal_StartResponse_1" } },
  MissionFinal_CaveStart = { speaker = "pawn1", keys = { "Voice_MissionFinal_CaveStart_1" } },
  MissionFinal_BombDestroyed = { speaker = "another",
    keys = { "Voice_MissionFinal_BombDestroyed_1" } },
}

-- Suffixes of the native texts, by the language index that Pawn:GetPilotLanguage gives.
VOICE_NATIVE_SUFFIX = { [4] = "_German" }

local function VoiceSpeaker(kind, event)
  if kind == "ceo" then
    return PAWN_ID_CEO
  end
  if kind == "pawn1" then
    return event.pawn1
  end
  if Game == nil then
    return -1
  end
  return Game:GetAnotherVoice(event.pawn1, event.pawn2)
end

function TriggerVoiceEvent(event, extra)
  local id = type(event) == "string" and event or event.id
  local lines = VOICE_LINES[id]
  if lines == nil or type(event) == "string" or Game == nil then
    LogOnce("Voice", tostring(id))
    return
  end
  local speaker = VoiceSpeaker(lines.speaker, event)
  if speaker == nil or speaker < 0 then
    return
  end
  local key = lines.keys[random_int(#lines.keys) + 1]
  local popup = VoicePopup()
  popup.pawn = speaker
  popup.text = GetDialogText(key)
  popup.nativeText = popup.text
  local unit = speaker < 1000 and Game:GetPawn(speaker) or nil
  local language = unit ~= nil and unit:GetPilotLanguage() or 0
  local suffix = VOICE_NATIVE_SUFFIX[language]
  if suffix ~= nil and IsText(key .. suffix) then
    popup.nativeText = GetDialogText(key .. suffix)
    popup.nativeLanguage = language
  end
  Game:AddVoicePopup(popup)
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
  pod_open = { 0.4, 250 },
}

function GetRumble(event)
  local r = RUMBLES[event]
  if r == nil then
    return JoyRumble(0, 0)
  end
  return JoyRumble(r[1], r[2])
end

-- A line of a personality (a corporation's CEO, a pilot) for an event: the dialog text of
-- "<personality>_<event>", or of "Dialog_<event>" when the personality has no line of its own;
-- "" when neither exists.
function GetPilotDialog(personality, event)
  local own = tostring(personality) .. "_" .. tostring(event)
  if IsText(own) then
    return GetDialogText(own)
  end
  local shared = "Dialog_" .. tostring(event)
  if IsText(shared) then
    return GetDialogText(shared)
  end
  return ""
end
