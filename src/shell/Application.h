#pragma once
// Program entry: sets the program up in its fixed order and runs the message loop.
namespace ovix::shell {
int RunProgram(int argc, char** argv);
}
