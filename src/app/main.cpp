// The radiology program: opens the database and shows the main window.
#include "buildfiles/frmRevenueSetting.h"
#include "data/AppDb.h"
#include "database/Provision.h"
#include "database/procedures/RegisterProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DefaultLocation.h"
#include "platform/db/Error.h"
#include "platform/forms/Application.h"

#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    forms::Application app(argc, argv);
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
    auto *centre = new QWidget(&main);
    auto *layout = new QVBoxLayout(centre);
    auto *where = new QLabel(u"Database: "_s + connection->location().display(), centre);
    where->setAlignment(Qt::AlignCenter);
    layout->addWidget(where);
    // The modality settings, opened from here until the main window has its
    // maintenance panel.
    auto *revenues = new QPushButton(u"Revenues"_s, centre);
    revenues->setObjectName(u"cmdRevenues"_s);
    layout->addWidget(revenues, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    QObject::connect(revenues, &QPushButton::clicked, &main, [&main] {
        frmRevenueSetting window(&main);
        forms::showModal(window);
    });
    main.setCentralWidget(centre);
    main.resize(800, 600);
    main.show();
    const int rc = QApplication::exec();
    setAppDb(nullptr);
    return rc;
}
