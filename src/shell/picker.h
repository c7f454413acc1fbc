#pragma once

#include <QString>
#include <functional>

class QObject;

/// How a picker hands the chosen record back to the window that opened it.
///
/// The opening window sets its caller code in the login state and shows the picker. A calling window registers,
/// once per (picker, code), what a pick does for it: it writes the id into its own box and runs its loader.
/// Code 0 means the picker was opened from the menu and only browses.
namespace Picker {

using OnPick = std::function<void(const QString &id)>;

/// Registers what a pick does for this caller; forgotten when the caller is destroyed.
void registerCaller(const QString &pickerName, qint16 callerCode, QObject *caller, OnPick onPick);

enum class Outcome {
    Browse,     // code 0: nothing is handed back, the picker stays open
    HandedBack, // the caller got the id: the picker closes
    NoCaller    // a code no open window answers to: the picker closes without handing anything back
};

/// Hands the id to the caller registered for the code.
Outcome handBack(const QString &pickerName, qint16 callerCode, const QString &id);

} // namespace Picker
