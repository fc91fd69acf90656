// The other end of the program's bus service: a call to the running program, which is started in
// the tray first when none answers.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace platform {

struct BusReply {
    bool ok = false;
    QVariant value; // the answer's first value, if any
    QString error;  // why it failed, in one line
};

// Calls the method of the running program. Where no program holds the service and startProgram
// is not empty, that program is started (with --tray) and the call waits until it answers.
BusReply CallRunningProgram(const QString& method, const QVariantList& arguments, const QString& startProgram);

} // namespace platform
