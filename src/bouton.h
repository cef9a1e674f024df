#pragma once

// The calculator's button: a flat face of a fixed colour with a 2-pixel raised edge that sinks
// while pressed, its text black in every state whatever the desktop's colours, and a ring that
// shows at a glance when it has the keyboard focus. It paints itself: a style sheet would bring
// in Qt's whole style sheet engine for this one face.

#include <QPushButton>

class Bouton : public QPushButton {
    Q_OBJECT

public:
    Bouton(const QString &texte, const QColor &face, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *evenement) override;

private:
    QColor face_;
};
