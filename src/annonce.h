#pragma once

// News that a screen reader speaks at once, wherever its focus is, such as each new result.

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Has the screen reader speak `texte` at once; `source` is the widget the news is about.
void annoncer(QWidget *source, const QString &texte);

// The accessible interface of `objet` where it is one of the notices that annoncer() shows, else
// nullptr; for the program's accessibility factory.
QAccessibleInterface *interface_d_annonce(QObject *objet);
