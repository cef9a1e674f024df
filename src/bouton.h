#pragma once

// The calculator's button: a flat face of a fixed colour, its text black in every state whatever
// the desktop's colours, and a ring that shows at a glance when it has the keyboard focus.

#include <QPushButton>

class Bouton : public QPushButton {
    Q_OBJECT

public:
    Bouton(const QString &texte, const QColor &face, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    QColor face_;
};
