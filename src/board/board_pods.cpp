// The mechs' drop-in and departure, the time pod's landing point and arrival, the secret
// site, the opening population texts and the cracks of the lava board's background.
#include <cstdio>

#include "board/board.h"
#include "board/board_constants.h"
#include "core/constants.h"
#include "core/random.h"
#include "script/lua_call.h"
#include "skills/pod_animation.h"
#include "sound/sound.h"
#include "units/pawn.h"

namespace {

constexpr int kPodArea = 8;
constexpr int kSpawnTestPod = -3;

// The list must not be empty; callers check that first.
Point RandomOf(const std::vector<Point>& list) {
  return list[random_int(static_cast<int>(list.size()))];
}

}  // namespace

// Prepares arrival: mechTravel 0 selects the arriving branch of UpdateSequence, which makes each
// hidden mech visible as it drops. The timer is stopped so that the first drop does not wait for
// an earlier countdown.
void Board::ResetDropIn() {
  mechTravel = 0;
  sequenceTimer.SetDuration(0.75f);
  sequenceTimer.Stop(false);
  dropInUnits = GetTeamPawns(TEAM_MECH);
  for (Pawn* unit : dropInUnits) unit->SetInvisible(true);
}

// Uses the same list as the drop-in, but with mechTravel 1 UpdateSequence warps the units away.
// After a lost game no bomb is looked up and no beep starts.
void Board::StartMechTravel() {
  mechTravel = 1;
  sequenceTimer.Stop(false);
  sequenceTimer.SetDuration(4.5f);
  dropInUnits = GetTeamPawns(TEAM_MECH);
  if (gameOver) return;
  for (const Pawn* unit : pawns) {
    if (unit->GetType() != "BigBomb") continue;
    bombPoint = unit->GetSpace();
    PlaySound("/props/final_bomb_beep", "", -1);
    bombBeepTimer.Start(0.0f);
    break;
  }
}

// Picks from the narrowest non-empty group: tiles off the edge with a low x, then any off the
// edge, then any valid one. The x limit allows 0 to 5 on turn 0 and up to 6 later. If nothing
// fits, podPoint keeps its former value.
void Board::ChoosePodPoint() {
  std::vector<Point> all;
  std::vector<Point> inner;
  std::vector<Point> near;
  const int limit = turn > 0 ? 7 : 6;
  for (int x = 0; x < kPodArea; ++x)
    for (int y = 0; y < kPodArea; ++y) {
      const Point p(x, y);
      if (!IsValidSpawn(p, kSpawnTestPod, PATH_GROUND)) continue;
      all.push_back(p);
      if (IsEdge(p)) continue;
      inner.push_back(p);
      if (x < limit) near.push_back(p);
    }
  if (!near.empty())
    podPoint = RandomOf(near);
  else if (!inner.empty())
    podPoint = RandomOf(inner);
  else if (!all.empty())
    podPoint = RandomOf(all);
}

// Needs a point from ChoosePodPoint beforehand; without a valid one nothing starts.
void Board::StartPodIncoming() {
  if (!IsValid(podPoint)) {
    puts("Selected Pod Space is invalid");
    return;
  }
  const Pawn* occupant = GetPawn(podPoint);
  // Has to come before the animation and the alert, which both use podPoint, so that they appear
  // at the new place.
  if (occupant && occupant->IsMech()) ChoosePodPoint();
  weaponAnimations.push_back(std::make_unique<PodAnimation>(podPoint, this, "/props/pod_incoming"));
  AddAlert(podPoint, "Alert_Incoming");
  const bool secret = IsValid(secretPoint);
  if (secret) PlaySound("/ui/battle/kyv_pod_incoming", "", -1);
  PlaySound("/ui/battle/pod_incoming_warning", "", -1);
  pendingVoiceEvents.push_back(secret ? "Secret_Arriving" : "PodDetected");
}

// A new pod is sent only when the landing tile holds no pod and its secret has been used.
void Board::CheckPodRespawn() {
  if (!IsValid(podPoint)) return;
  const BoardSpace& tile = GetSpace(podPoint);
  if (tile.GetPod() != PodState::kNone || tile.GetSecret() != SecretState::kUsed) return;
  ChoosePodPoint();
  StartPodIncoming();
}

PodState Board::GetPodSpaceState() const {
  return IsValid(podPoint) ? GetSpace(podPoint).GetPod() : PodState::kNone;
}

// Candidates are ice or mountain tiles with at least one neighbour open to ground units. The
// result is (-1,-1) when there are none.
Point Board::ChooseSecretSite() const {
  std::vector<Point> sites;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Point p(x, y);
      const int terrain = GetSpace(p).GetTerrain();
      if (terrain != TERRAIN_ICE && terrain != TERRAIN_MOUNTAIN) continue;
      for (int d = 0; d < 4; ++d)
        if (!IsBlocked(p + DIR_VECTORS[d], PATH_GROUND)) {
          // Leaving the loop at the first open neighbour lists each tile once, so a tile with four
          // open sides is no likelier than one with a single side.
          sites.push_back(p);
          break;
        }
    }
  if (sites.empty()) return Point(-1, -1);
  return RandomOf(sites);
}

void Board::PlaceSecret() {
  secretPoint = ChooseSecretSite();
  GetSpace(secretPoint).SetSecret(SecretState::kHidden);
}

// Asks the script for four texts and shows each over a different ordinary building, half a second
// apart: 0.5, 1.0, 1.5 and 2.0 seconds. With fewer buildings than texts, the remaining texts are
// dropped.
void Board::StartPopEvent(const std::string& key) {
  std::vector<Point> candidates;
  for (const Point& p : buildings)
    if (!GetSpace(p).IsUniqueBuilding()) candidates.push_back(p);
  const std::vector<std::string> texts =
      CallLuaFunctionList<std::string>(gActiveLua, "GetPopulationTexts", key, 4);
  for (std::size_t i = 0; i < texts.size() && !candidates.empty(); ++i) {
    const int pick = random_int(static_cast<int>(candidates.size()));
    const Point p = candidates[pick];
    candidates.erase(candidates.begin() + pick);
    GetSpace(p).ShowTileText(texts[i], static_cast<float>(i + 1) * 0.5f);
  }
}

// Collects the indices of the tiles that suit the mode and changes one at random. If none suits,
// nothing happens.
void Board::Crack(int mode) {
  std::vector<int> eligible;
  for (int i = 0; i < static_cast<int>(cave_tiles.size()); ++i) {
    const CaveTile& tile = cave_tiles[i];
    // A tile with its tentacle out is excluded in both modes.
    if (mode == CRACK_LAVA && !tile.cracked && !tile.tentacleOut) eligible.push_back(i);
    if (mode == CRACK_TENTACLE && !tile.tentacleOut && tile.CanShowTentacle())
      eligible.push_back(i);
  }
  if (eligible.empty()) return;
  CaveTile& tile = cave_tiles[eligible[random_int(static_cast<int>(eligible.size()))]];
  if (mode == CRACK_LAVA)
    tile.Crack();
  else
    tile.ShowTentacle();
}
