/*
 * Plays one objective's rewards: the row fades in, then a repeating tick counts through its icons
 * and sends a flying copy out for each earned one. Draw drives everything and must run every
 * frame, because the timers, the launches and the grants all advance inside it. A copy lives in
 * the list of stars until its flight is done, then Deliver hands its reward to the campaign and
 * the copy is removed. Skipping frames or dropping the row early therefore withholds rewards, not
 * just pictures.
 */
#include "battle_ui/objective_reward_row.h"

#include <algorithm>
#include <cmath>

#include "battle_ui/objective_list.h"
#include "board/campaign_link.h"
#include "core/engine_link.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/texture.h"
#include "sound/sound.h"
#include "ui/gamepad.h"

namespace {

// The campaign's quest of grid power gains.
constexpr int kPowerQuest = 4;

}  // namespace

StarAnim::StarAnim() : AnimTracker(0.5f, false) { SetEase(0.25f, 0.0f); }

ObjectiveRewardRow::ObjectiveRewardRow(const RepObj& objective_) : objective(objective_) {
  Restart();
}

// The counter's position is read here once, so copies keep flying to that point if the counter
// moves later. Without a campaign the target is (-1, -1) and the copies still fly.
void ObjectiveRewardRow::Restart() {
  fade.Start(0.0f);
  launched = 0;
  EffectApplier* campaign = GetCampaignApplier();
  target = campaign ? campaign->GetCounterPosition(objective.category) : Point(-1, -1);
}

// An objective that offers nothing never starts the finish timer, so it has to count as done by
// itself.
bool ObjectiveRewardRow::IsDone() const { return finish.done || objective.potential == 0; }

void ObjectiveRewardRow::Draw(Point anchor) {
  fade.Update();
  tick.Update();
  finish.Update();

  // The row shows what its objective earned from its first frame: the earned icons lit, the
  // rest unlit, whether or not their copies have flown yet.
  GL_PushTint(GL_Color(1.0f, 1.0f, 1.0f, fade.GetProgress(-1.0f)));
  objective.Draw(anchor, 440, 0, 0.8f);
  GL_PopTint();

  // Unearned icons use up a tick too, without a copy. With potential 3 and rep 2, two ticks launch
  // and the third only counts and starts the finish.
  if (tick.done && launched < objective.potential) {
    if (launched < objective.rep) {
      PlaySound("/ui/map/flyin_rewards", "", -1);
      // The rightmost icon goes first.
      StarAnim star;
      // With potential 3 the first launch takes position 2 and the next position 1.
      const int icon = objective.potential - 1 - launched;
      const std::vector<Point>& positions = objective.GetIconPositions();
      if (icon >= 0 && static_cast<std::size_t>(icon) < positions.size())
        star.start = positions[static_cast<std::size_t>(icon)];
      star.Start(0.0f);
      stars.push_back(star);
      gGamepad.RumbleForEvent("reward");
    }
    ++launched;
    if (launched == objective.potential) finish.Start(0.0f);
  }
  if (fade.done && !tick.active) tick.Start(0.0f);

  for (auto it = stars.begin(); it != stars.end();) {
    if (it->done) {
      // The reward is granted once, just before the copy is erased; erase returns the next copy,
      // so the loop must not step on as well.
      Deliver();
      it = stars.erase(it);
      continue;
    }
    DrawStar(*it);
    it->Update();
    ++it;
  }
}

void ObjectiveRewardRow::Deliver() {
  Effect reward;
  switch (objective.category) {
    case REWARD_TECH:
      // The whole effect is granted per icon, so two arriving core icons apply it twice.
      reward = effect;
      break;
    case REWARD_POWER:
      reward.power = 1;
      EngineLink<CampaignLink>::Get().AddQuestProgress(kPowerQuest, 1);
      break;
    case REWARD_REP:
      reward.money = 1;
      break;
    default:
      break;
  }
  // The campaign's applier is the run's map; outside a run an arriving icon grants nothing.
  if (EffectApplier* campaign = GetCampaignApplier()) campaign->ApplyEffect(reward);
}

void ObjectiveRewardRow::DrawStar(const StarAnim& star) {
  const float p = star.GetProgress(-1.0f);
  ImageData* icon = GetObjectiveIcon(objective.category, true, false);
  // Straight line by progress: from x 100 to x 300, p 0.25 gives x 150.
  const Point position(
      star.start.x + static_cast<int>(std::lround(static_cast<float>(target.x - star.start.x) * p)),
      star.start.y +
          static_cast<int>(std::lround(static_cast<float>(target.y - star.start.y) * p)));
  float opacity = 1.0f;
  // Fades in and out at the ends of the flight, never below 0.1: p 0.03 gives 0.2, p 0.94 gives
  // 0.4.
  if (p < 0.15f)
    opacity = std::max(p / 0.15f, 0.1f);
  else if (p > 0.85f)
    opacity = std::max((1.0f - p) / 0.15f, 0.1f);
  // A pod flies nowhere: it only bursts where it was.
  if (objective.category != REWARD_POD)
    icon->Render(position.x, position.y, false, GL_Color(255, 255, 255, opacity));
  if (p < 0.05f) {
    const float u = p / 0.05f;
    const float s = 1.0f + 1.25f * u;
    const int w = icon->texture ? icon->texture->width : 0;
    const int h = icon->texture ? icon->texture->height : 0;
    // Moves the corner out as the burst grows, so that it stays centred on the icon. At scale 2 a
    // 40 pixel wide icon starts 20 pixels further left.
    const Point corner(star.start.x + w / 2 - static_cast<int>(static_cast<float>(w) * s / 2.0f),
                       star.start.y + h / 2 - static_cast<int>(static_cast<float>(h) * s / 2.0f));
    icon->RenderScaled(s, corner, false, GL_Color(191, 191, 191, 1.0f - u));
  }
}
