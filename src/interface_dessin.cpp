// The drawing as a picture for assistive technologies, whose description is also its text,
// one line across it, for flat review.

#include "interface_dessin.h"

#include "canevas.h"
#include "caracteres.h"
#include "morceaux.h"

#include <QAccessibleWidget>

namespace {

class InterfaceDessin : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InterfaceDessin(Canevas *dessin) : QAccessibleWidget(dessin, QAccessible::Graphic) {}

    Canevas *dessin() const { return static_cast<Canevas *>(widget()); }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description)
            return dessin()->description();
        return QAccessibleWidget::text(type);
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text: the description, read only, one run of (no) attributes from end to end.
    int characterCount() const override { return int(dessin()->description().size()); }
    QString text(int debut, int fin) const override
    {
        const QString texte = dessin()->description();
        return plage_valide(texte, debut, fin) ? texte.sliced(debut, fin - debut) : QString();
    }
    QString attributes(int, int *debut, int *fin) const override
    {
        *debut = 0;
        *fin = characterCount();
        return {};
    }
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                             int *fin) const override
    {
        return morceau_demande(dessin()->description(), position, 0, limite, Cote::avant, debut,
                               fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                            int *fin) const override
    {
        return morceau_demande(dessin()->description(), position, 0, limite, Cote::apres, debut,
                               fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                         int *fin) const override
    {
        return morceau_demande(dessin()->description(), position, 0, limite, Cote::a, debut, fin);
    }

    // No cursor and no selection: the text is not shown as text anywhere.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int *debut, int *fin) const override { *debut = *fin = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}

    // The line lies across the whole drawing, each character an equal share of its width.
    QRect characterRect(int position) const override
    {
        const int nombre = characterCount();
        if (position < 0 || position >= nombre)
            return {};
        const QRect zone = dessin()->contentsRect();
        const int gauche = zone.left() + int(qint64(zone.width()) * position / nombre);
        const int droite = zone.left() + int(qint64(zone.width()) * (position + 1) / nombre);
        const QRect rectangle(gauche, zone.top(), std::max(droite - gauche, 1), zone.height());
        return QRect(dessin()->mapToGlobal(rectangle.topLeft()), rectangle.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QRect zone = dessin()->contentsRect();
        const QPoint dedans = dessin()->mapFromGlobal(point);
        if (!zone.contains(dedans) || characterCount() == 0)
            return -1;
        // The last character that starts at or before the point.
        const qint64 x = dedans.x() - zone.left(), nombre = characterCount();
        return int(((x + 1) * nombre + zone.width() - 1) / zone.width() - 1);
    }
};

} // namespace

QAccessibleInterface *interface_de_dessin(Canevas *dessin)
{
    return new InterfaceDessin(dessin);
}
