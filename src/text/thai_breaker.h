#pragma once
// Thai word breaking: Thai has no spaces between words, so libthai's dictionary breaker finds
// the word boundaries and they are written into the text as break markers for the line breaker.

#include <cstdint>
#include <string>

// Marks a place where a Thai line may break; never drawn or measured.
inline constexpr char32_t kThaiBreakMarker = 0xFFFF;

// The text language index of Thai.
inline constexpr int kLanguageThai = 15;

// The dictionary in the resources folder: GetWorkingDir() + "thbrk.tri".
std::string GetThaiDictionaryPath();

// Opens the breaker with the dictionary of the resources folder (an open one is closed first).
// False when the dictionary is missing or unreadable; the program cannot start without it.
bool InitThaiBreaker();
// The same with a given dictionary file.
bool InitThaiBreakerFrom(const std::string& dictionaryPath);
// Frees the breaker; waits first for an opening started below.
void FreeThaiBreaker();
bool IsThaiBreakerOpen();

// The start-up's way: opens the breaker with the dictionary of the resources folder on a thread
// of its own (loading the dictionary takes a while), beside the steps that follow, until
// FinishOpeningThaiBreaker waits for it and says whether it opened. Without an opening started,
// Finish opens it there. Main thread only; nothing breaks Thai text in between.
void StartOpeningThaiBreaker();
bool FinishOpeningThaiBreaker();

// The text unchanged unless `language` is Thai; then the text with a break marker (U+FFFF,
// UTF-8 EF BF BF) after every word longer than two characters. Words of one or two characters
// stay attached to their neighbour, and the text is never broken at its start or end.
// Malformed UTF-8 is returned unchanged.
std::string InsertThaiBreaks(const std::string& utf8, int language);

// Thai combining marks that the printer stacks below or above their base character.
bool IsThaiBelowMark(uint32_t c);
bool IsThaiAboveMark(uint32_t c);
