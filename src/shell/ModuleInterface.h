/* The C interface between Ovix and its module libraries (the Family Tax Benefit claim
 * and the capital gains worksheets). A module is a shared library that exports the six
 * functions below with C linkage. The program loads it by absolute path from its
 * libraries folder, asks CheckVersion, saves the return file and hands it over with
 * RunFTBModule or RunCGTModule. The module works on the file by itself and, when it is
 * done, calls the host's post function with OVIX_MODULE_DONE (or
 * OVIX_MODULE_DONE_CLOSE when the program shall close); the call may come from any
 * thread and only queues the message. The program then asks GetWindowState and
 * GetFailedScreenIndex, calls FreeDLLResources, releases the library and reads the
 * return file again.
 *
 * Plain C, so that a module can be written in any language that can export C
 * functions. */
#ifndef OVIX_MODULE_INTERFACE_H
#define OVIX_MODULE_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The argument of CheckVersion: the version of this interface. */
#define OVIX_MODULE_INTERFACE_VERSION 1

/* The messages a module posts when it is done. */
#define OVIX_MODULE_DONE 107
#define OVIX_MODULE_DONE_CLOSE 108

typedef void (*OvixModulePostFn)(void* host, int32_t message);

/* What the program hands a module when it starts it. Every pointer stays valid until
 * the module has posted its finished message. */
typedef struct OvixModuleRun {
  uint32_t size;              /* sizeof(OvixModuleRun) as the program was built */
  void* host;                 /* passed back to post */
  OvixModulePostFn post;      /* queues a finished message for the interview window */
  const char* returnFile;     /* absolute path of the saved return file (UTF-8 bytes) */
  const char* taxFileNumber;  /* the tax file number the return file is keyed with */
  const char* commandLine;    /* the program's command line, blank-separated */
  int32_t requestedScreen;    /* the screen number that started the module */
  int32_t left, top, width, height; /* the main window's place on the desktop */
  uint8_t maximised, minimised;
} OvixModuleRun;

/* Exported names and their types. */
#define OVIX_MODULE_CHECK_VERSION "CheckVersion"
#define OVIX_MODULE_RUN_FAMILY "RunFTBModule"
#define OVIX_MODULE_RUN_CAPITAL_GAINS "RunCGTModule"
#define OVIX_MODULE_GET_WINDOW_STATE "GetWindowState"
#define OVIX_MODULE_GET_FAILED_SCREEN_INDEX "GetFailedScreenIndex"
#define OVIX_MODULE_FREE_RESOURCES "FreeDLLResources"

/* 0: compatible; any other code refuses (-1 and 2: the module is older than required,
 * 1: the module is newer than the program). */
typedef int16_t (*OvixCheckVersionFn)(int32_t interfaceVersion);
typedef void (*OvixRunModuleFn)(const OvixModuleRun* run);
/* Fills the main window's place as the module leaves it; the two flags are passed 0. */
typedef void (*OvixGetWindowStateFn)(int32_t* left, int32_t* top, int32_t* width, int32_t* height,
                                     uint8_t maximised, uint8_t minimised);
/* The screen number at which the interview goes on. */
typedef int32_t (*OvixGetFailedScreenIndexFn)(void);
/* Non-zero when the module has released everything it holds. */
typedef uint8_t (*OvixFreeResourcesFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* OVIX_MODULE_INTERFACE_H */
