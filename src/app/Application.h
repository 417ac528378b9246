#pragma once
// Program entry: sets the program up in its fixed order, installing the real seams of
// every layer (the screens' among them), and runs the message loop.
namespace ovix::app {
int RunProgram(int argc, char** argv);
}
