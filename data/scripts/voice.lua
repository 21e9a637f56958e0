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
