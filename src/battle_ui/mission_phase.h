#pragma once
// The phase of a mission: where its turn cycle stands. The mission controller moves it (set-up,
// deployment, then player turn, enemy phase and enemy turn in a cycle, until the mission is over
// and closed); the battle panels read it. The numbers are the ones run saves store.

enum class MissionPhase {
  kPlayerTurn = 0,
  kEnemyPhase = 1,
  kEnemyTurn = 2,
  kDeployment = 3,
  kSetup = 4,
  kOver = 5,
  kClosed = 6,
};
