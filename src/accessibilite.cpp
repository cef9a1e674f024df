#include "accessibilite.h"

#include "canevas.h"
#include "champ.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTextLayout>
#include <cmath>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The latest news, told as a notification.
class Annonce : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QString texte;
};
#endif

namespace {

// A field as a screen reader reads it: QLineEdit's usual interface, save that its text makes one
// run of (no) attributes from end to end. Qt's own reports an empty run at the asked offset, and
// Orca reads a field's text only up to the end of the last run, so "10" came out as "1".
class InterfaceChamp : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit InterfaceChamp(Champ *champ) : QAccessibleWidget(champ, QAccessible::EditableText) {}

    Champ *champ() const { return static_cast<Champ *>(widget()); }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? champ()->text() : QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString &texte) override
    {
        if (type == QAccessible::Value)
            replaceText(0, characterCount(), texte);
        else
            QAccessibleWidget::setText(type, texte);
    }
    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.editable = true;
        etat.selectableText = true;
        return etat;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }

    int characterCount() const override { return int(champ()->text().size()); }
    QString text(int debut, int fin) const override
    {
        return debut <= fin ? champ()->text().mid(debut, fin - debut) : QString();
    }
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                             int *fin) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(decalage(position), limite, debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                            int *fin) const override
    {
        return QAccessibleTextInterface::textAfterOffset(decalage(position), limite, debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                         int *fin) const override
    {
        return QAccessibleTextInterface::textAtOffset(decalage(position), limite, debut, fin);
    }

    int cursorPosition() const override { return champ()->cursorPosition(); }
    void setCursorPosition(int position) override { champ()->setCursorPosition(position); }
    int selectionCount() const override { return champ()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *debut, int *fin) const override
    {
        *debut = *fin = 0;
        if (index == 0 && champ()->hasSelectedText()) {
            *debut = champ()->selectionStart();
            *fin = *debut + champ()->selectionLength();
        }
    }
    void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
    void removeSelection(int index) override
    {
        if (index == 0)
            champ()->deselect();
    }
    void setSelection(int index, int debut, int fin) override
    {
        if (index == 0)
            champ()->setSelection(debut, fin - debut);
    }
    void scrollToSubstring(int debut, int fin) override
    {
        champ()->setCursorPosition(fin);
        champ()->setCursorPosition(debut);
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return champ()->cursorPositionAt(champ()->mapFromGlobal(point));
    }
    QRect characterRect(int position) const override
    {
        const QString texte = champ()->text();
        if (position < 0 || position >= texte.size())
            return {};
        // Laid out as the field lays out its text, in one line; placed from the cursor, whose
        // rectangle the field centres on the cursor's position.
        QTextLayout disposition(texte, champ()->font());
        QTextOption option = disposition.textOption();
        option.setTextDirection(champ()->layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        disposition.setTextOption(option);
        disposition.beginLayout();
        const QTextLine ligne = disposition.createLine();
        disposition.endLayout();
        const QRect curseur = champ()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const double x = QRectF(curseur).center().x() + ligne.cursorToX(position) -
                         ligne.cursorToX(champ()->cursorPosition());
        const double largeur = ligne.cursorToX(position + 1) - ligne.cursorToX(position);
        const QRect rectangle(QPoint(qRound(std::min(x, x + largeur)), curseur.top()),
                              QSize(qRound(std::abs(largeur)), curseur.height()));
        return QRect(champ()->mapToGlobal(rectangle.topLeft()), rectangle.size());
    }

    // Edits by assistive technologies go through the field's own editing, as the user's do:
    // checked against the limit and recorded for undo.
    void deleteText(int debut, int fin) override { replaceText(debut, fin, {}); }
    void insertText(int position, const QString &texte) override
    {
        replaceText(position, position, texte);
    }
    void replaceText(int debut, int fin, const QString &texte) override
    {
        champ()->setSelection(debut, fin - debut);
        champ()->insert(texte);
    }

private:
    int decalage(int position) const { return position == -2 ? cursorPosition() : position; }
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A notice that a screen reader speaks as soon as it shows, wherever the focus is.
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
#endif

QAccessibleInterface *interface_accessible(const QString &classe, QObject *objet)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (classe == QLatin1String("Annonce"))
        return new InterfaceAnnonce(static_cast<Annonce *>(objet));
#endif
    if (!objet || !objet->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(objet);
    if (classe == QLatin1String("Champ"))
        return new InterfaceChamp(static_cast<Champ *>(widget));
    // The drawing is a picture, not the frame it is built on.
    if (classe == QLatin1String("Canevas"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // A plain widget as a top-level window is a frame, whose title a screen reader can read.
    if (classe == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

const QAccessibleEvent *evenement_du_programme = nullptr;
QAccessible::UpdateHandler gestionnaire_precedent = nullptr;

// Qt's own text notices for the program's fields are dropped; everything else goes on to the
// handler there was before, or to the screen reader's bridge, as if none were installed.
void transmettre(QAccessibleEvent *evenement)
{
    const auto type = evenement->type();
    const bool texte = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                       type == QAccessible::TextUpdated;
    if (texte && evenement != evenement_du_programme && qobject_cast<Champ *>(evenement->object()))
        return;
    QAccessible::installUpdateHandler(gestionnaire_precedent);
    QAccessible::updateAccessibility(evenement);
    QAccessible::installUpdateHandler(transmettre);
}

} // namespace

void installer_accessibilite()
{
    static const bool installee = [] {
        QAccessible::installFactory(interface_accessible);
        gestionnaire_precedent = QAccessible::installUpdateHandler(transmettre);
        return true;
    }();
    Q_UNUSED(installee);
}

void signaler_modification(QLineEdit *champ, const Modification &modification, int curseur)
{
    if (!QAccessible::isActive() || modification.vide())
        return;
    const auto envoyer = [&](QAccessibleTextCursorEvent &&evenement) {
        evenement.setCursorPosition(curseur);
        evenement_du_programme = &evenement;
        QAccessible::updateAccessibility(&evenement);
        evenement_du_programme = nullptr;
    };
    const int position = int(modification.position);
    if (modification.retire.isEmpty())
        envoyer(QAccessibleTextInsertEvent(champ, position, modification.insere));
    else if (modification.insere.isEmpty())
        envoyer(QAccessibleTextRemoveEvent(champ, position, modification.retire));
    else
        envoyer(
            QAccessibleTextUpdateEvent(champ, position, modification.retire, modification.insere));
}

void annoncer(QWidget *source, const QString &texte)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent evenement(source, texte);
    QAccessible::updateAccessibility(&evenement);
#else
    // Qt 6.4 has no announcements, and its bridge sends a changed name or description without
    // the text. A notification that shows is spoken by Orca at once, as "notification" and its
    // name: the notice is one, kept with `source`.
    auto *annonce = source->findChild<Annonce *>(QString(), Qt::FindDirectChildrenOnly);
    if (!annonce)
        annonce = new Annonce(source);
    annonce->texte = texte;
    QAccessibleEvent evenement(annonce, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&evenement);
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "accessibilite.moc"
#endif
