// A library that loads but lacks the routine the program looks up.
extern "C" __attribute__((visibility("default"))) int FiscoraPeerSomethingElse() { return 0; }
