#pragma once
// After a mission, the news of the squad's pilots: one window per pilot promoted (with the skill
// gained), killed, or saved from the loss of its mech. The squad queues the entries while it
// applies the mission's results; the window shows them one at a time, the latest death first,
// each until the player closes it (Close, or the gamepad's A). The squad calls Update every
// frame.

#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "text/text_label.h"
#include "ui/focus_window.h"
#include "ui/kaiju_button.h"

class Pilot;

class PilotNews : public FocusWindow {
 public:
  // What the entry shown tells of its pilot.
  enum class Kind { kCasualty, kPromotion };
  using enum Kind;
  static constexpr const char* kEntrySound = "/ui/map/player_deceased";

  PilotNews();
  ~PilotNews() override;

  void AddCasualty(const std::shared_ptr<Pilot>& pilot) { casualties.push_back(pilot); }
  void AddPromotion(const std::shared_ptr<Pilot>& pilot) { promotions.push_back(pilot); }

  // While closed: the next entry (deaths before promotions, the one queued last first).
  void Update() override;
  void Draw() override;
  bool OnMouseMove(int x, int y) override;
  // A left press on Close closes.
  bool OnMouseButton(int state, int button) override;
  // A closes.
  bool OnGamepadButton(int state, int button) override;

  // ---- For the tests ----
  const std::shared_ptr<Pilot>& GetPilot() const { return pilot; }
  Kind GetKind() const { return kind; }
  size_t GetQueuedCount() const { return promotions.size() + casualties.size(); }
  // The title and body keys of the entry shown, and its title colour.
  std::string GetTitleKey() const;
  std::string GetBodyKey() const;
  GL_Color GetTitleColour() const;
  KaijuButton& GetCloseButton() { return closeButton; }
  KaijuButton& GetSkillPlate() { return skillPlate; }
  // The window as last drawn.
  const Rect2D& GetWindowRect() const { return windowRect; }

 private:
  // Opens the window on the entry, unless it is one that shows nothing.
  bool ShowEntry(const std::shared_ptr<Pilot>& entry);
  // The skill slot a promotion shows: 2 at the top level, else 1.
  int PromotionSlot() const;

  std::shared_ptr<Pilot> pilot;
  BoxRef box{"pilot_news"};
  KaijuButton closeButton{"pilot_news_done"};
  KaijuButton skillPlate{Rect2D(0, 0, 145, 35)};
  std::vector<std::shared_ptr<Pilot>> promotions;
  std::vector<std::shared_ptr<Pilot>> casualties;
  Kind kind = kCasualty;
  Rect2D windowRect{-1, -1, 0, 0};
};
