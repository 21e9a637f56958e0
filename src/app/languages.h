#pragma once
// The text language: chosen from the setting "language" or the platform's language.

void ApplyLanguage();
int GetLanguage();
