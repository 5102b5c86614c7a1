#pragma once

// What a host and a plug-in library agree on: the entry points the host looks up by name and the
// properties of the host's QApplication, the one object both see. The host needs nothing else of a plug-in.

namespace db {
struct Handle;
}

/// DBSync(ignored, DBHandle, ignored): binds the plug-in to the host's open connection.
using DBSyncEntry = void (*)(void* ignored, db::Handle* DBHandle, void* ignored2);
/// LibExit(): the host calls it before it unloads the plug-in.
using LibExitEntry = void (*)();
/// A window export, Ex_F_ plus the window's name (ignored, Modal): creates the window and shows it, modally
/// or not.
using WindowExport = void (*)(void* ignored, bool Modal);

/// Properties of the host's QApplication (and one of the plug-ins' windows) through which host and plug-ins
/// meet beyond the exports.
namespace hostContract {
/// QString: a PDF file that every print writes without a dialog (report::PrinterDevice keeps it here, so that
/// the host and each plug-in, every one with its own copy of the report layer, see the same).
inline constexpr char printToFile[] = "orvenPrintToFile";
/// int: how many documents were printed to that file.
inline constexpr char printedToFile[] = "orvenPrintedToFile";
/// int: how many exceptions reached the exception handler of a plug-in.
inline constexpr char errorCount[] = "orvenErrorCount";
/// int: the language (1 Portuguese, 2 Spanish, 3 English) of the texts the process writes outside the
/// windows' text tables (i18n::setProcessLanguage, set by the host for --language and by each DBSync).
inline constexpr char language[] = "orvenLanguage";
/// bool, a property of each plug-in window: true from the moment Qt shows it until its show handlers have
/// run (its list read, its buttons set), so that the scripted host acts only on a window that has finished
/// opening, as a user can.
inline constexpr char opening[] = "orvenOpening";
} // namespace hostContract
