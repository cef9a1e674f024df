#pragma once

#include "memoire.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>

// Quits the application once the watched widget has painted: the paint event is seen before the
// painting, so the quit is queued behind it. With MESURER_AU_REPOS set, it waits 1.5 s instead,
// the program idle as a user leaves it, then prints its resident memory in KiB and quits.
class QuitterApresPremiereImage : public QObject {
protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() != QEvent::Paint || vu_)
            return false;
        vu_ = true;
        objet->removeEventFilter(this);
        if (qEnvironmentVariableIsSet("MESURER_AU_REPOS"))
            QTimer::singleShot(1500, qApp, [] {
                std::printf("%ld\n", memoire_residente() / 1024);
                QCoreApplication::quit();
            });
        else
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }

private:
    bool vu_ = false;
};
