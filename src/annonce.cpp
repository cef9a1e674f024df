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

// Qt 6.4 to 6.7 have no announcement event, and their AT-SPI bridge sends a changed name or
// description without the new text. What Orca does speak at once, wherever the focus is, is a
// notification that shows: its role, "notification", then its name. So each piece of news is
// the name of a small object with that role, kept with its source, that exists for screen
// readers alone and shows anew each time.

namespace {

class Annonce : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QString texte;
};

class InterfaceAnnonce : public QAccessibleObject {
public:
    explicit InterfaceAnnonce(Annonce *annonce) : QAccessibleObject(annonce) {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? static_cast<Annonce *>(object())->texte : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

} // namespace

void annoncer(QWidget *source, const QString &texte)
{
    if (!QAccessible::isActive())
        return;
    auto *annonce = source->findChild<Annonce *>(QString(), Qt::FindDirectChildrenOnly);
    if (!annonce)
        annonce = new Annonce(source);
    annonce->texte = texte;
    QAccessibleEvent evenement(annonce, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&evenement);
}

QAccessibleInterface *interface_d_annonce(QObject *objet)
{
    auto *annonce = qobject_cast<Annonce *>(objet);
    return annonce ? new InterfaceAnnonce(annonce) : nullptr;
}

#include "annonce.moc"

#endif
