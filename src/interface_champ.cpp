// What assistive technologies read and edit of a field: its whole text, the pieces around an
// offset, the characters' rectangles, and edits that go through the field's own rules.

#include "interface_champ.h"

#include "abscisses.h"
#include "caracteres.h"
#include "champ.h"
#include "morceaux.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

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
        const QString texte = champ()->text();
        return plage_valide(texte, debut, fin) ? texte.sliced(debut, fin - debut) : QString();
    }
    // WORKAROUND(Qt 6.4, the text around an offset loops for ever at the text's end):
    // The pieces of text around an offset are the program's own: Qt 6.4's, which this used to
    // call, loops for ever on a word or sentence at the end of the text, an ordinary question.
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                             int *fin) const override
    {
        return morceau_demande(champ()->text(), position, champ()->cursorPosition(), limite,
                               Cote::avant, debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                            int *fin) const override
    {
        return morceau_demande(champ()->text(), position, champ()->cursorPosition(), limite,
                               Cote::apres, debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                         int *fin) const override
    {
        return morceau_demande(champ()->text(), position, champ()->cursorPosition(), limite,
                               Cote::a, debut, fin);
    }

    // Offsets and ranges from outside are taken only where they lie within the text, in order,
    // and cut no character in two; anything else leaves the field, its cursor and its selection
    // as they were.
    int cursorPosition() const override { return champ()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        if (plage_valide(champ()->text(), position, position))
            champ()->setCursorPosition(position);
    }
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
        if (index == 0 && plage_valide(champ()->text(), debut, fin))
            champ()->setSelection(debut, fin - debut);
    }
    void scrollToSubstring(int debut, int fin) override
    {
        if (!plage_valide(champ()->text(), debut, fin))
            return;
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
        // Placed from the cursor, whose rectangle the field centres on the cursor's position.
        const AbscissesDuTexte &x_du_texte = abscisses(texte);
        const QRect curseur = champ()->rectangle_du_curseur();
        const double x = QRectF(curseur).center().x() + x_du_texte.x(position) -
                         x_du_texte.x(champ()->cursorPosition());
        const double largeur = x_du_texte.x(position + 1) - x_du_texte.x(position);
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
        if (plage_valide(champ()->text(), debut, fin))
            champ()->modifier(debut, fin, texte);
    }

private:
    const AbscissesDuTexte &abscisses(const QString &texte) const
    {
        if (!abscisses_ || !abscisses_->pour(texte, champ()->font(), champ()->layoutDirection()))
            abscisses_.emplace(texte, champ()->font(), champ()->layoutDirection());
        return *abscisses_;
    }

    // Kept until the text, the font or the direction changes.
    mutable std::optional<AbscissesDuTexte> abscisses_;
};

} // namespace

QAccessibleInterface *interface_de_champ(Champ *champ)
{
    return new InterfaceChamp(champ);
}
