#include "app/Application.h"

// Hands the command line to RunProgram and returns its exit code.
int main(int argc, char** argv) { return ovix::app::RunProgram(argc, argv); }
