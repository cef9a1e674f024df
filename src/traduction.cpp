// Qt's own texts in French, its catalogue read when the first of them is asked for.

#include "traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <mutex>

namespace {

class TraductionDiffereeDeQt : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char *contexte, const char *source, const char *desambiguisation,
                      int nombre) const override
    {
        // WORKAROUND(Qt 6.4 to 6.8, every translator asked for the direction when installed):
        // Qt (6.4 as 6.8) asks every translator for the language's direction as soon as one is
        // installed. French reads left to right, as Qt does where no translator answers, so that
        // question need not open the catalogue.
        if (qstrcmp(source, "QT_LAYOUT_DIRECTION") == 0)
            return {};
        std::call_once(charge_, [this] {
            // Where Qt's translations are not installed, its texts stay in English.
            static_cast<void>(
                catalogue_.load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        });
        return catalogue_.translate(contexte, source, desambiguisation, nombre);
    }

    bool isEmpty() const override { return false; }

private:
    mutable std::once_flag charge_;
    mutable QTranslator catalogue_;
};

} // namespace

void traduire_qt_en_francais()
{
    QCoreApplication::installTranslator(new TraductionDiffereeDeQt(qApp));
}
