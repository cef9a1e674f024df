// Qt's own texts come out in French under an English locale, whichever of them shows first: the
// French catalogue is read when the first is needed, and not at start-up. CTest runs this suite
// three times, each in a fresh process with a different text first: the field's context menu,
// the error dialog's button, the names of keys.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {

bool catalogue_lu()
{
    QFile carte("/proc/self/maps");
    return carte.open(QIODevice::ReadOnly) && carte.readAll().contains("/qtbase_fr.qm");
}

} // namespace

class TestTraduction : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { fermer_fenetre(); }
    void menu_des_champs_en_francais();
    void bouton_du_dialogue_en_francais();
    void noms_des_touches_en_francais();
};

void TestTraduction::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    preparer_application();
    construire_fenetre();
    QVERIFY(attendre_la_premiere_image());
    QVERIFY2(!catalogue_lu(), "Qt's French catalogue read at start-up");
}

// The menu that a right click opens on each field.
void TestTraduction::menu_des_champs_en_francais()
{
    for (QLineEdit *champ : champs()) {
        const std::unique_ptr<QMenu> menu(champ->createStandardContextMenu());
        QStringList textes;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                textes << action->text().section('\t', 0, 0).remove('&');
        QCOMPARE(textes, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller",
                                      "Supprimer", "Tout sélectionner"}));
    }
    QVERIFY(catalogue_lu());
}

// The error dialog's one button, as it reads and as a screen reader names its action.
void TestTraduction::bouton_du_dialogue_en_francais()
{
    QString texte, action;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QAbstractButton *ok = boite ? boite->button(QMessageBox::Ok) : nullptr;
        if (!ok)
            return;
        texte = ok->text();
        if (QAccessibleActionInterface *actions =
                QAccessible::queryAccessibleInterface(ok)->actionInterface())
            action = actions->localizedActionName(QAccessibleActionInterface::pressAction());
        ok->click();
    });
    entry_hauteur->setText("abc");
    bouton_calculer->click();
    QCOMPARE(texte, QString("OK"));
    QCOMPARE(action, QString("Appuyer"));
    QVERIFY(catalogue_lu());
}

// The names of keys, as menus show shortcuts.
void TestTraduction::noms_des_touches_en_francais()
{
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z).toString(QKeySequence::NativeText),
             QString("Ctrl+Maj+Z"));
    QCOMPARE(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QString("Suppr"));
    QVERIFY(catalogue_lu());
}

QTEST_MAIN(TestTraduction)
#include "test_traduction.moc"
