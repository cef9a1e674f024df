// The validator that holds a field to its limit: no more characters than allowed, no NUL, no
// half of a surrogate pair.

#include "limite_du_texte.h"

#include "caracteres.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// WORKAROUND(Qt 6.4, the AT-SPI bridge pads InsertText with the memory after the text), besides
// the field's limit:
// Qt 6.4's AT-SPI bridge pads an insertion to the length its client gives with whatever memory
// follows, and a NUL would end the text early for every C reader of it: texts holding one are
// refused.
class ValidateurTexte : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texte, int &) const override
    {
        const bool acceptable = !texte.contains(QChar(0)) && texte.isValidUtf16() &&
                                nombre_de_caracteres(texte) <= longueur_maximale_champ;
        return acceptable ? Acceptable : Invalid;
    }
};

} // namespace

void limiter_le_texte(QLineEdit *champ)
{
    // The field takes up to twice as many UTF-16 units as the limit, and one more: Qt cuts what is
    // inserted at the field's maximum length, and a text of that many units has more characters
    // than the limit whatever its script, so that an edit which would pass the limit always
    // reaches the validator too long, is refused, and is undone whole.
    champ->setMaxLength(2 * longueur_maximale_champ + 1);
    champ->setValidator(new ValidateurTexte(champ));
}
