// The radiology program: opens the database and shows the main window.
#include "data/AppDb.h"
#include "database/Provision.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Error.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Radiology"_s);
    std::unique_ptr<db::Connection> connection;
    try {
        database::registerProcedures();
        const QString location = db::programDatabaseLocation();
        if (const auto demo = database::provisionDatabase(location)) {
            QTextStream(stdout) << "Created the demo database at "
                                << db::Location::parse(location).display() << ".\n"
                                << database::describeDemoUsers(*demo);
        }
        connection = db::Connection::open(location);
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, u"Radiology"_s, QString::fromUtf8(e.what()));
        return 1;
    }
    setAppDb(connection.get());

    QMainWindow main;
    main.setWindowTitle(u"Radiology"_s);
    auto *where = new QLabel(u"Database: "_s + connection->location().display(), &main);
    where->setAlignment(Qt::AlignCenter);
    main.setCentralWidget(where);
    main.resize(800, 600);
    main.show();
    const int rc = QApplication::exec();
    setAppDb(nullptr);
    return rc;
}
