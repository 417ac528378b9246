// Accessibility that costs nothing while no assistive technology listens.
//
// Qt asks for a widget's accessible interface whenever the widget is shown, its text or
// cursor changes and so on, whether or not a screen reader is connected, and makes a full
// interface (with its signal connections) for every widget the first time. A screen makes
// and deletes hundreds of widgets on every step of the interview, so this is a real part of
// the screen cycle. While accessibility is inactive, widgets get a small placeholder
// interface instead; the moment a screen reader connects (accessibility turns active), every
// placeholder is dropped, so each widget is asked again and answers Qt's own interface.
#pragma once

#include <functional>

class QAccessibleInterface;

namespace ovix::shell {

// Installs the placeholder interfaces for the application (once; later calls do nothing).
void InstallDormantAccessibility();

// What the platform tells when accessibility turns on or off: on, every placeholder is
// dropped and widgets answer Qt's own interfaces from then on; off, new widgets get
// placeholders again.
void SetAssistiveTechnologyListening(bool listening);

// Whether a screen reader listens, as the platform last told.
bool AssistiveTechnologyListening();
// Runs `f` each time a screen reader starts to listen (what is shown then gets what a
// screen shown while it listens gets).
void WhenAssistiveTechnologyListens(std::function<void()> f);

// Whether iface is a placeholder (for tests).
bool IsDormantAccessibleInterface(const QAccessibleInterface* iface);

// Placeholders alive now (for tests).
int DormantAccessibleInterfaceCount();

}  // namespace ovix::shell
