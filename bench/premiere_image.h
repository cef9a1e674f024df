#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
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
                std::printf("%ld\n", memoire_residente_kio());
                QCoreApplication::quit();
            });
        else
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }

private:
    static long memoire_residente_kio()
    {
        QFile etat("/proc/self/status");
        if (!etat.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &ligne : etat.readAll().split('\n'))
            if (ligne.startsWith("VmRSS:"))
                return ligne.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }

    bool vu_ = false;
};
