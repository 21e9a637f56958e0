// The program entry: the application frame run with the real subsystems.

#include "app/process.h"
#include "main/game_services.h"

int main(int argc, char** argv) {
  KorvaneServices services;
  return AppMain(argc, argv, services);
}
