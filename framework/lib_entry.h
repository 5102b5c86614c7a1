#pragma once

#include <type_traits>

#include "plugin/EntryPoints.h"

namespace ui {
class Form;
}

/// Marks a plug-in's entry points: with hidden visibility everywhere else, they are all its host sees.
#define ORVEN_EXPORT extern "C" __attribute__((visibility("default")))

/// Load routine, run once when the library is loaded: creates the search dialogs, the error window and
/// the data module (which loads the grid texts), and sets the Brazilian date format. Touches no database.
void LibInit();

/// Binds the library to the host's connection: installs the exception handler, makes Database1 adopt
/// `DBHandle`, takes over (and deletes) the session parameter rows as Database1's parameters and sets the
/// language from "LANGUAGE" (1 when missing or not a number): the windows', the process's own texts and
/// Qt's, and the database session's (TDataModule_Library::SetIdioma). Catches nothing: a refused handle or
/// a failing statement reaches the host, the steps done before it stay done.
ORVEN_EXPORT void DBSync(void* ignored, db::Handle* DBHandle, void* ignored2);

/// Called by the host before it unloads the library: detaches the exception handler, frees the search
/// dialogs, the error window and the data module, and drops the grid texts. Windows still open are left
/// to LibUnload.
ORVEN_EXPORT void LibExit();

static_assert(std::is_same_v<decltype(&DBSync), DBSyncEntry> &&
                  std::is_same_v<decltype(&LibExit), LibExitEntry>,
              "the entry points as the host calls them");

/// Unload routine, run as the library is unloaded: destroys the windows still open, so that no code of
/// the library runs after it is gone.
void LibUnload();

/// Defines the plug-in's load routine (LibInit) and unload routine (LibUnload); written once, in its entry
/// file. Not in lib_entry.cpp: a static archive's object is linked only for a symbol someone uses, and the
/// test programs linking the framework must not run them.
#define ORVEN_LOAD_ROUTINES                                                                                  \
    namespace {                                                                                              \
    __attribute__((constructor)) void load()                                                                 \
    {                                                                                                        \
        LibInit();                                                                                           \
    }                                                                                                        \
    __attribute__((destructor)) void unload()                                                                \
    {                                                                                                        \
        LibUnload();                                                                                         \
    }                                                                                                        \
    }

/// Shows a window made by an export. Reads the server clock (DataServidor) and the local clock first.
/// Modal: when they differ by more than three hours (in whole seconds) shows the warning "Data/hora do
/// servidor é muito diferente do computador local." instead of the window; either way frees the window
/// afterwards. Not modal: shows it and returns; it stays owned by the application object. A failing
/// clock read reaches the caller and leaves the window alive and hidden.
void ExibeForm(ui::Form* Form, bool Modal);
