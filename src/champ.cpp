#include "champ.h"

#include <QValidator>

namespace {

// Accepts texts of up to longueur_maximale_champ characters. The field itself takes one more:
// Qt cuts what is inserted at the field's maximum length, so an edit that would pass the limit
// arrives here one character too long, is refused, and the field undoes the whole of it.
class ValidateurLongueur : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texte, int &) const override
    {
        return texte.size() <= longueur_maximale_champ ? Acceptable : Invalid;
    }
};

} // namespace

void limiter_longueur(QLineEdit *champ)
{
    champ->setMaxLength(longueur_maximale_champ + 1);
    champ->setValidator(new ValidateurLongueur(champ));
    // Qt keeps one undo entry for every character inserted or removed, and forgets none of them;
    // setting the text anew is its only way to drop them.
    QObject::connect(champ, &QLineEdit::textEdited, champ, [champ](const QString &texte) {
        if (texte.size() < longueur_sans_historique)
            return;
        const int curseur = champ->cursorPosition();
        champ->setText(texte);
        champ->setCursorPosition(curseur);
    });
}
