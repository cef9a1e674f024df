#pragma once

// A private runtime folder (XDG_RUNTIME_DIR) for a program that a test starts, as a desktop
// session gives one: its owner's alone, and removed with the test.

#include <QFile>
#include <QTemporaryDir>

class DossierSession : public QTemporaryDir {
public:
    DossierSession()
    {
        if (isValid())
            QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
    }
};
