#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Quits the application once the watched widget has painted: the paint event is seen before the
// painting, so the quit is queued behind it.
class QuitterApresPremiereImage : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
