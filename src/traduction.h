#pragma once

// Qt's own texts (a field's context menu, the names of keys, the dialog's button) in French,
// whatever the user's locale. Qt's French catalogue is read when the first of them is needed, not
// before: a window that shows none of them never maps it.
void traduire_qt_en_francais();
