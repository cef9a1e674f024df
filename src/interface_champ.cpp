#include "interface_champ.h"

#include "caracteres.h"
#include "champ.h"
#include "morceaux.h"

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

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
    // The pieces of text around an offset are the program's own: Qt 6.4's, which this used to
    // call, loops for ever on a word or sentence at the end of the text, an ordinary question.
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                             int *fin) const override
    {
        const QString texte = champ()->text();
        return rendre(texte, morceau_avant(texte, decalage(position), limite), debut, fin);
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                            int *fin) const override
    {
        const QString texte = champ()->text();
        return rendre(texte, morceau_apres(texte, decalage(position), limite), debut, fin);
    }
    QString textAtOffset(int position, QAccessible::TextBoundaryType limite, int *debut,
                         int *fin) const override
    {
        const QString texte = champ()->text();
        return rendre(texte, morceau_a(texte, decalage(position), limite), debut, fin);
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
        const MiseEnPage &mise_en_page = mettre_en_page(texte);
        const QRect curseur = rectangle_du_curseur();
        const double x = QRectF(curseur).center().x() + mise_en_page.x(position) -
                         mise_en_page.x(champ()->cursorPosition());
        const double largeur = mise_en_page.x(position + 1) - mise_en_page.x(position);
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
    // The text laid out as the field lays it out, in one line, kept until the text changes: a
    // client asking for every character's rectangle, as AT-SPI's range extents do, costs one
    // layout in all, not one a character. QTextLine::cursorToX takes time in proportion to the
    // position, so a text that reads left to right throughout is laid out in pieces of a few
    // hundred units, cut between characters, each placed after the ones before it: only the
    // kerning across a cut is lost, a fraction of a pixel. A text with any right-to-left
    // character is laid out whole, as bidirectional order needs.
    class MiseEnPage {
    public:
        MiseEnPage(const QString &texte, const QFont &police, Qt::LayoutDirection sens)
            : texte_(texte), police_(police), sens_(sens)
        {
            const bool de_gauche_a_droite =
                sens == Qt::LeftToRight && std::none_of(texte.begin(), texte.end(), [](QChar c) {
                    const auto direction = c.direction();
                    return direction == QChar::DirR || direction == QChar::DirAL ||
                           direction == QChar::DirRLE || direction == QChar::DirRLO ||
                           direction == QChar::DirRLI;
                });
            QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, texte);
            qsizetype debut = 0;
            double gauche = 0;
            while (debut < texte.size() || troncons_.empty()) {
                qsizetype fin = texte.size();
                if (de_gauche_a_droite && debut + taille_de_troncon < texte.size()) {
                    caracteres.setPosition(debut + taille_de_troncon);
                    fin = caracteres.isAtBoundary() ? caracteres.position()
                                                    : caracteres.toNextBoundary();
                }
                auto &troncon = troncons_.emplace_back(
                    Troncon{debut,
                            gauche,
                            std::make_unique<QTextLayout>(texte.sliced(debut, fin - debut), police),
                            {}});
                QTextOption option = troncon.mise_en_page->textOption();
                option.setTextDirection(sens);
                option.setFlags(QTextOption::IncludeTrailingSpaces);
                troncon.mise_en_page->setTextOption(option);
                troncon.mise_en_page->beginLayout();
                troncon.ligne = troncon.mise_en_page->createLine();
                troncon.mise_en_page->endLayout();
                gauche += troncon.ligne.naturalTextWidth();
                debut = fin;
            }
        }
        bool pour(const QString &texte, const QFont &police, Qt::LayoutDirection sens) const
        {
            return texte_ == texte && police_ == police && sens_ == sens;
        }
        double x(qsizetype position) const
        {
            const auto suivant =
                std::upper_bound(troncons_.begin(), troncons_.end(), position,
                                 [](qsizetype p, const Troncon &t) { return p < t.debut; });
            const Troncon &troncon = *std::prev(suivant);
            return troncon.gauche + troncon.ligne.cursorToX(int(position - troncon.debut));
        }

    private:
        static constexpr qsizetype taille_de_troncon = 256;
        struct Troncon {
            qsizetype debut;
            double gauche;
            std::unique_ptr<QTextLayout> mise_en_page;
            QTextLine ligne;
        };
        QString texte_;
        QFont police_;
        Qt::LayoutDirection sens_;
        std::vector<Troncon> troncons_;
    };

    const MiseEnPage &mettre_en_page(const QString &texte) const
    {
        if (!mise_en_page_ ||
            !mise_en_page_->pour(texte, champ()->font(), champ()->layoutDirection()))
            mise_en_page_.emplace(texte, champ()->font(), champ()->layoutDirection());
        return *mise_en_page_;
    }

    // Where the field draws its cursor. Asking the field lays out its whole text; a client that
    // asks for many characters' rectangles in a row, as AT-SPI's range extents do, has it read
    // once, for as long as the text, the cursor and the field's width stay the same and no more
    // than a moment has passed (the field's scrolling may change with the way the cursor came).
    QRect rectangle_du_curseur() const
    {
        const EtatDuCurseur actuel{champ()->text(), champ()->cursorPosition(), champ()->width()};
        if (!curseur_ || !(curseur_->cle == actuel) || curseur_->age.hasExpired(50)) {
            curseur_.emplace();
            curseur_->cle = actuel;
            curseur_->rectangle = champ()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            curseur_->age.start();
        }
        return curseur_->rectangle;
    }

    // -2 is the cursor, -1 the end of the text, in AT-SPI's offsets.
    int decalage(int position) const
    {
        return position == -2 ? cursorPosition() : position == -1 ? characterCount() : position;
    }

    static QString rendre(const QString &texte, Morceau morceau, int *debut, int *fin)
    {
        *debut = int(morceau.debut);
        *fin = int(morceau.fin);
        return texte.sliced(morceau.debut, morceau.fin - morceau.debut);
    }

    mutable std::optional<MiseEnPage> mise_en_page_;
    struct EtatDuCurseur {
        QString texte;
        int position = 0;
        int largeur_du_champ = 0;
        bool operator==(const EtatDuCurseur &) const = default;
    };
    struct CurseurLu {
        EtatDuCurseur cle;
        QRect rectangle;
        QElapsedTimer age;
    };
    mutable std::optional<CurseurLu> curseur_;
};

} // namespace

QAccessibleInterface *interface_de_champ(Champ *champ)
{
    return new InterfaceChamp(champ);
}
