#pragma once
// Radio popups: a portrait with a name plate and a text box that slides open, shows one line
// for a few seconds and slides shut. The game raises voice events; the scripts decide who
// speaks and queue the line (QueueVoicePopup) in one queue shared by every box. Each screen that
// shows lines owns a VoiceBox: the first box whose update runs takes every queued line, resolves
// its speaker through its PawnHolder, times it and draws it. CEO lines skip the queue and stay
// until their owner resets the box. Main thread only.

#include <string>
#include <vector>

#include "core/point.h"
#include "render/anim_tracker.h"
#include "render/animation.h"
#include "script/script_records.h"

class ImageData;
class PawnHolder;

// Hands the event to the scripts' "TriggerVoiceEvent" as a VoiceEvent (id, pawn1, pawn2), with
// extra as a second argument unless it is -1. Nothing while voice popups are suppressed. A script
// error stays the environment's error text.
void TriggerVoiceEvent(const std::string& id, int pawn1, int pawn2, int extra);
// Appends a copy to the shared queue, unless voice popups are suppressed.
void QueueVoicePopup(const VoicePopup& popup);
bool IsVoiceQueued();
void ClearVoiceQueue();

class VoiceBox {
 public:
  VoiceBox();

  // The reading time of a line: 1 s + 0.03 s per byte of its dialog text, at most maxLineTime.
  static float LineDuration(const VoicePopup& line, float maxLineTime);
  // A speaker's name as the name plate under the portrait holds it. The plate widens to its name,
  // so a name is shortened (ShortenNameToWidth's `mode`) only past the widest plate.
  static std::string FitPlateName(const std::string& name, int mode);

  // Once per frame each.
  void Update();
  void Draw();

  // Empties the waiting lines and stops the line on screen.
  void Clear();
  void ResetAnimations();
  // A line is opening, showing or closing, or a CEO line is up.
  bool IsActive() const;
  // The width the text wraps at for the current line.
  int GetWidth() const;

  // A CEO line, unflipped.
  void ShowCeoText(const std::string& key);
  // A CEO line at a screen point under the title "Title_CEO_Briefing", flipped except in Arabic.
  void ShowCeoLineAt(const std::string& key, Point position);
  // A line of the current corporation's CEO, shown at once.
  void StartCeoLine(const std::string& key);
  // A line of this box only, both texts the dialog text of the key.
  void AddLine(const std::string& key, ImageData* portrait, Point position, Point radioPoint,
               const std::string& name);

  void SetPawnHolder(PawnHolder* h) { holder = h; }
  void SetFlag(bool chain) { chainLines = chain; }
  void SetMode(bool centre) { centred = centre; }
  void SetWidthOverride(int width) { widthOverride = width; }
  void SetExternalPortrait(bool external) { externalPortrait = external; }
  void SetMaxLineTime(float seconds) { maxLineTime = seconds; }
  // Lines taken from the shared queue are thrown away (tutorials, test play, the victory
  // screen's CEO text).
  void SetDropLines(bool drop) { dropLines = drop; }

  // The first waiting line goes on screen (an empty text is dropped).
  void ShowFirstQueued();
  // The speaker's voice and the opening sound.
  void ShowNext();

  AnimTracker openTimer{3.5f, false};
  AnimTracker slideTimer{0.23f, false};
  AnimTracker textTimer{1.0f, false};
  PawnHolder* holder = nullptr;  // not owned
  std::vector<VoicePopup> lines;
  bool ceoLine = false;
  bool ceoTitle = false;
  bool chainLines = false;
  bool dropLines = false;
  bool flip = false;
  VoicePopup current;
  Animation radio;
  int widthOverride = 0;
  bool externalPortrait = false;
  int fontId = 12;
  bool centred = false;
  Animation timeTravel;
  float maxLineTime = 3.5f;
  int language = 0;

 private:
  // The slide has run forwards to its end: the box stands open.
  bool IsOpen() const;
  // The current line's hold and text-change times, restarted.
  void StartLineTimers(float hold, float change);
};
