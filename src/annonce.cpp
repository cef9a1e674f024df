// Each result told to screen readers at once, as an announcement, or as the label of a small
// notification where Qt has no announcement.

#include "annonce.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void annoncer(QWidget *source, const QString &texte)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleAnnouncementEvent evenement(source, texte);
    QAccessible::updateAccessibility(&evenement);
}

QAccessibleInterface *interface_d_annonce(QObject *)
{
    return nullptr;
}

#else

// WORKAROUND(Qt 6.4 to 6.7 with Orca 43, no announcement event; a notification's text brailled
// from its labels):
// Qt 6.4 to 6.7 have no announcement event, and their AT-SPI bridge sends a changed name or
// description without the new text. What Orca does present at once, wherever the focus is, is a
// notification that shows: Orca 43 speaks its role, its name, then the text of the labels inside
// it, and shows on the braille display those labels' text alone. So each piece of news is the
// text of the one label of a small notification, kept with its source, that exists for screen
// readers alone and shows anew each time; the notification has no name of its own, so that the
// news is said once.

namespace {

class Annonce : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QString texte;
};

// The notification's label, which holds its text.
class LibelleAnnonce : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

class InterfaceAnnonce : public QAccessibleObject {
public:
    explicit InterfaceAnnonce(Annonce *annonce) : QAccessibleObject(annonce) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(libelle()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *enfant) const override
    {
        return enfant && enfant->object() == libelle() ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    LibelleAnnonce *libelle() const
    {
        return object()->findChild<LibelleAnnonce *>(QString(), Qt::FindDirectChildrenOnly);
    }
};

class InterfaceLibelleAnnonce : public QAccessibleObject {
public:
    explicit InterfaceLibelleAnnonce(LibelleAnnonce *libelle) : QAccessibleObject(libelle) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? static_cast<Annonce *>(object()->parent())->texte
                                         : QString();
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }
};

} // namespace

void annoncer(QWidget *source, const QString &texte)
{
    if (!QAccessible::isActive())
        return;
    auto *annonce = source->findChild<Annonce *>(QString(), Qt::FindDirectChildrenOnly);
    if (!annonce) {
        annonce = new Annonce(source);
        new LibelleAnnonce(annonce);
    }
    annonce->texte = texte;
    QAccessibleEvent evenement(annonce, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&evenement);
}

QAccessibleInterface *interface_d_annonce(QObject *objet)
{
    if (auto *annonce = qobject_cast<Annonce *>(objet))
        return new InterfaceAnnonce(annonce);
    if (auto *libelle = qobject_cast<LibelleAnnonce *>(objet))
        return new InterfaceLibelleAnnonce(libelle);
    return nullptr;
}

#include "annonce.moc"

#endif
