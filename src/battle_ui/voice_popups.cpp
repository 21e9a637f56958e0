/*
 * Holds the switch that mutes voice popups; the "popups" command flips it and replies with the new
 * state.
 */
#include "battle_ui/voice_popups.h"

#include "core/console_commands.h"

bool VoicePopupsSuppressed = false;

void RegisterVoicePopupCommands(ConsoleCommands& commands) {
  commands.Add("popups", [](const ConsoleCall& call) {
    bool wasSuppressed = VoicePopupsSuppressed;
    VoicePopupsSuppressed = !VoicePopupsSuppressed;
    call.Reply(wasSuppressed ? "Enabled popups" : "Disabled popups");
  });
}
