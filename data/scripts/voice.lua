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
