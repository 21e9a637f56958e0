#pragma once
// Sound sits above the drawing code in the dependency order, so the sprite animations queue
// their sounds through this hook. The program installs the sound system's PlaySound at
// start-up; until then, and in tests that install nothing, sounds go nowhere.

#include <functional>
#include <string>

// (event name, parameter name, value): an empty parameter name with -1 means no parameter.
using PlaySoundHook = std::function<void(const std::string&, const std::string&, int)>;

// An empty hook brings back the silent default.
void SetPlaySoundHook(PlaySoundHook hook);
void PlayRenderSound(const std::string& name, const std::string& param, int value);
