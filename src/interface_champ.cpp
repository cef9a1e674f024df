#include "interface_champ.h"

#include "champ.h"

#include <QAccessibleWidget>
#include <QTextLayout>
#include <cmath>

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

} // namespace

QAccessibleInterface *interface_de_champ(Champ *champ)
{
    return new InterfaceChamp(champ);
}
