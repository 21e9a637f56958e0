#pragma once

// Reads one pending GL error and prints its name; silent when there is none.
void PrintGLError();
