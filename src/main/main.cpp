// The program entry: the links between the layers, then the application frame run with the
// real subsystems.

#include "app/process.h"
#include "main/engine_links.h"
#include "main/game_services.h"

int main(int argc, char** argv) {
  InstallEngineLinks();
  KorvaneServices services;
  return AppMain(argc, argv, services);
}
