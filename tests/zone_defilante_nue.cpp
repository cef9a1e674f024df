// Qt's own behaviour for a window's size and place: a bare QScrollArea window of 500 × 400, which
// the window manager and the user size and place as they will. test_gestionnaire sends it the
// same actions as the program's window and compares the two.

#include <QApplication>
#include <QScrollArea>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QScrollArea fenetre;
    fenetre.setWindowTitle("Zone défilante nue");
    fenetre.setWidget(new QWidget);
    fenetre.resize(500, 400);
    fenetre.show();
    return application.exec();
}
