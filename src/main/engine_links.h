#pragma once
// The one place where the lower layers' links to the higher ones are installed (see
// src/README.md). main() calls it before anything else; tests that run the whole program do the
// same, and ResetEngineLinks (core/engine_link.h) takes every link back to its default.

void InstallEngineLinks();
