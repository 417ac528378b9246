#include "shell/Application.h"

int main(int argc, char** argv) { return ovix::shell::RunProgram(argc, argv); }
