#pragma once

// A field as assistive technologies read and edit it.

class Champ;
class QAccessibleInterface;

// WORKAROUND(Qt 6.4 with Orca 43, a field's attribute run ends where asked, and Orca reads
// the text no further):
// QLineEdit's usual accessible interface, rebuilt on public API, save that the field's text makes
// one run of (no) attributes from end to end: Qt's own reports an empty run at the asked offset,
// and Orca reads a field's text only up to the end of the last run, so "10" came out as "1".
// Edits made through it go through the field's own editing, as the user's do.
QAccessibleInterface *interface_de_champ(Champ *champ);
