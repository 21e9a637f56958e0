#include "game/game.h"

void Game::Init() {}

void Game::Update() {}

void Game::Draw() {}

void Game::Cleanup() {}

void Game::OnControllerButton(int /*state*/, int /*button*/) {}

void Game::ReturnToMainMenu() {}
