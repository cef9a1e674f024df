// On a screen smaller than the window's content (800 × 600 at 200 %: 400 × 300 logical pixels,
// as a small laptop at 200 % or a phone held upright), the window opens at the screen's size and
// its content scrolls: every widget can be brought into view, by the scroll bars and by Tab, and
// used.

#include "fenetre.h"
#include "fenetre_principale.h"
#include "outils_fenetre.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

class TestPetitEcran : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { fermer_fenetre(); }

    void fenetre_dans_l_ecran();
    void chaque_widget_visible_par_les_barres();
    void tabulation_jusqu_au_bouton();
    void focus_donne_en_vue_data();
    void focus_donne_en_vue();
};

namespace {
QScrollArea *fenetre()
{
    return static_cast<QScrollArea *>(root.data());
}

// Whether all of `widget` shows in the window's viewport.
bool visible_en_entier(QWidget *widget)
{
    QWidget *vue = fenetre()->viewport();
    const QRect place(widget->mapTo(vue, QPoint(0, 0)), widget->size());
    return vue->rect().contains(place);
}
} // namespace

void TestPetitEcran::initTestCase()
{
    QVERIFY2(qEnvironmentVariable("QT_SCALE_FACTOR") == "2", "run with QT_SCALE_FACTOR=2");
    preparer_application();
}

void TestPetitEcran::init()
{
    construire_fenetre();
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
}

// The window, its frame included, within the screen's free area; the content larger than it, so
// that both scroll bars show.
void TestPetitEcran::fenetre_dans_l_ecran()
{
    const QRect libre = root->screen()->availableGeometry();
    QCOMPARE(libre.size(), QSize(400, 300));
    QVERIFY2(libre.contains(root->frameGeometry()),
             qPrintable(QString("%1 × %2 at (%3, %4)")
                            .arg(root->frameGeometry().width())
                            .arg(root->frameGeometry().height())
                            .arg(root->frameGeometry().x())
                            .arg(root->frameGeometry().y())));
    QVERIFY(fenetre()->horizontalScrollBar()->isVisible());
    QVERIFY(fenetre()->verticalScrollBar()->isVisible());
}

// The scroll bars reach every widget: each can be brought wholly into view.
void TestPetitEcran::chaque_widget_visible_par_les_barres()
{
    for (QWidget *widget : widgets_visibles()) {
        fenetre()->ensureWidgetVisible(widget, 0, 0);
        const bool plus_grand = widget->width() > fenetre()->viewport()->width() ||
                                widget->height() > fenetre()->viewport()->height();
        QVERIFY2(plus_grand || visible_en_entier(widget), qPrintable(widget->objectName()));
    }
    // The drawing, wider than the view, can be scrolled to its right edge.
    const QScrollBar *horizontale = fenetre()->horizontalScrollBar();
    QCOMPARE(horizontale->maximum() + fenetre()->viewport()->width(), fenetre()->widget()->width());
}

// Tab from field to field to the button brings each into view, and Space on the button computes.
void TestPetitEcran::tabulation_jusqu_au_bouton()
{
    entry_hauteur->setFocus();
    for (QWidget *attendu : QList<QWidget *>{entry_longueur, entry_pourcentage, bouton_calculer}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), attendu);
        QVERIFY2(visible_en_entier(attendu), qPrintable(attendu->objectName()));
    }
    QTest::keyClick(bouton_calculer, Qt::Key_Space);
    QCOMPARE(entry_pourcentage->text(), QString("50.00 %"));
}

void TestPetitEcran::focus_donne_en_vue_data()
{
    QTest::addColumn<QString>("hauteur"); // empty: no calculation
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("sans_le_focus"); // the button pressed as a screen reader presses it

    QTest::newRow("at start") << ""
                              << ""
                              << "entry_hauteur" << false;
    QTest::newRow("after the error dialog, the height at fault") << "x"
                                                                 << "4"
                                                                 << "entry_hauteur" << false;
    QTest::newRow("after the error dialog, the length at fault") << "3"
                                                                 << "x"
                                                                 << "entry_longueur" << false;
    QTest::newRow("the button pressed from outside, the focus in the height at fault")
        << "x"
        << "4"
        << "entry_hauteur" << true;
}

// Wherever the program puts the focus, at start or back on the field at fault once the error
// dialog is dismissed from the button below, that widget is scrolled into view; also where the
// button was pressed without taking the focus (a screen reader's or a voice control's press
// action), the focus staying in the field at fault while the view shows the button.
void TestPetitEcran::focus_donne_en_vue()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(QString, focus);
    QFETCH(bool, sans_le_focus);

    if (!hauteur.isEmpty()) {
        entry_hauteur->setText(hauteur);
        entry_longueur->setText(longueur);
        (sans_le_focus ? static_cast<QWidget *>(entry_hauteur) : bouton_calculer)
            ->setFocus(Qt::TabFocusReason);
        fenetre()->ensureWidgetVisible(bouton_calculer);
        QTimer ok;
        ok.callOnTimeout([&ok] {
            if (auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ok.stop();
                boite->button(QMessageBox::Ok)->click();
            }
        });
        ok.start(5);
        if (sans_le_focus)
            QAccessible::queryAccessibleInterface(bouton_calculer)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        else
            QTest::keyClick(bouton_calculer, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!ok.isActive(), attente_maximale_ms); // the dialog came and went
        root->activateWindow(); // what the window manager does once the dialog is gone
        QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    }
    QWidget *attendu = root->findChild<QWidget *>(focus);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), attendu, attente_maximale_ms);
    QTRY_VERIFY2_WITH_TIMEOUT(visible_en_entier(attendu), qPrintable(focus + " out of view"),
                              attente_maximale_ms);
}

QTEST_MAIN(TestPetitEcran)
#include "test_petit_ecran.moc"
