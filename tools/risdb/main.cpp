// risdb: creates and looks after the program's database.
#include "Commands.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"create") {
        return createCommand(args);
    }
    if (command == u"user") {
        return userCommand(args);
    }
    QTextStream(stderr)
        << "usage: risdb create LOCATION [--demo]\n       risdb user LOCATION CODE [options]\n";
    return 2;
}
