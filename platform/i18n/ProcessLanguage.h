#pragma once

#include <QString>

namespace i18n {

struct Texts;

/// The language of the texts that the process writes outside the windows' text tables: the platform
/// layers' own messages (a file that cannot be written, a printer that fails) and Qt's own texts (an edit's
/// context menu, the standard dialogs). Kept by the application object, so that the host and every plug-in,
/// each with its own copy of this layer, share it; Portuguese without an application object or before one
/// is set. The numbers are those of Language.
int processLanguage();

/// `texts` in the process's language.
QString inProcessLanguage(const Texts& texts);

/// Makes `language` the process's and installs Qt's translation for it (qtbase_pt_BR, qtbase_es) on the
/// application object, in place of the one installed before. English needs none, and a translation file
/// that is missing leaves Qt's English texts. A value outside 1-3 counts as Portuguese. Needs a
/// QCoreApplication.
void setProcessLanguage(int language);

} // namespace i18n
