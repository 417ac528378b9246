#pragma once
// The prompt before the online steps: the taxpayer is asked to connect to the internet and
// to confirm with OK, once in an online session (a pre-fill, a Medicare statement
// download, a lodgment: its verification, registration and download or lodgment). The
// program itself neither dials nor tests the connection.
#include <string>

namespace ovix {

// The window that asks. Start-up installs the real one; tests install a scripted one.
class ConnectPrompt {
 public:
  virtual ~ConnectPrompt() = default;
  // Shows the prompt modally; true exactly when the taxpayer pressed OK.
  virtual bool Ask() = 0;
};
// Installs the prompt (not owned) and forgets the answer of the one before; nullptr
// restores the default, which answers with the prompt's default button (OK) so that
// headless use never blocks.
void InstallConnectPrompt(ConnectPrompt* prompt);

// True when the taxpayer is connected and wants to go on: asks unless the taxpayer pressed
// OK since the online session began. A prompt that fails to show counts as a cancel.
bool AskToConnect();
// Begins a new online session: the next AskToConnect asks again. ResetServerSession calls it.
void ForgetConnectAnswer();

// The prompt's texts, in the marked-up form of the program's text labels.
inline constexpr const char* ConnectPromptCaptionTemplate = "Ovix <@TaxYear>";
inline constexpr const char* ConnectPromptMessage =
    "If you're not already connected to the internet you should connect now to start the download or\r\n"
    "lodgment process. Once you're connected to the internet, select <T1>OK<.> to continue.\r\n"
    "\r\n"
    "<T1>Ensure your online security<.>\r\n"
    "Before you go online, make sure that your computer runs the latest updates of its operating system, "
    "that your web browser is up to date, and that your security software is current and switched on.\r\n"
    "\r\n"
    "Find out more about keeping your transactions safe online at "
    "<L https://www.staysmartonline.gov.au>www.staysmartonline.gov.au<.>";
inline constexpr const char* ConnectPromptSafetyLink = "https://www.staysmartonline.gov.au";

// Keys of the prompt: Alt+H (Alt the only modifier) lists the links in screen-reader mode.
struct KeyPress {
  int key = 0;  // an upper-case letter for letter keys
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
bool ConnectPromptShowsLinks(const KeyPress& key, bool visionImpaired);

}  // namespace ovix
