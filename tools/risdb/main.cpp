// risdb: creates and looks after the program's database.
#include "Commands.h"
#include "platform/base/LocalTimeZone.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Stateless makes a sequence cut off at the end an error instead of something to be continued by a
// next call. The byte E4 alone, Latin-1 for ä, is refused; C3 A4, its UTF-8 form, passes.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion takes place when the result becomes a QString, so the unused text is needed
    // for hasError to have an answer.
    [[maybe_unused]] const QString text = decode(bytes);
    return !decode.hasError();
}

int main(int argc, char *argv[])
{
    ris::readLocalTimeZoneOnce();
    // Checks the raw bytes before QCoreApplication turns them into QStrings, where malformed ones
    // could no longer be told apart. Counting starts at 1, so the command's own name is argument
    // 1.
    for (int i = 1; i < argc; ++i) {
        if (!isValidUtf8(QByteArray(argv[i]))) {
            QTextStream(stderr) << "risdb: argument " << i
                                << " is not valid UTF-8 text; nothing was done.\n";
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // takeFirst removes the command, so each command function sees only its own arguments. Without
    // any, the empty name matches nothing and the usage below is shown with exit code 2.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == u"create") {
        return createCommand(args);
    }
    if (command == u"user") {
        return userCommand(args);
    }
    if (command == u"check") {
        return checkCommand(args);
    }
    if (command == u"generate") {
        return generateCommand(args);
    }
    if (command == u"set-opd-password") {
        return setOpdPasswordCommand(args);
    }
    if (command == u"import-passwords") {
        return importPasswordsCommand(args);
    }
    QTextStream(stderr) << "usage: risdb create LOCATION [--demo]\n"
                           "       risdb user LOCATION CODE [options]\n"
                           "       risdb check LOCATION\n"
                           "       risdb generate LOCATION --requests N [--days D] [--seed S]\n"
                           "       risdb set-opd-password LOCATION\n"
                           "       risdb import-passwords LOCATION FILE [--overwrite-kept]\n";
    return 2;
}
