// The program entry. Start-up, login and the main window build on what this opens.

#include "data/DriverSelection.h"
#include "data/EmbeddedConnection.h"
#include "data/EmbeddedStore.h"
#include "data/MainDataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "shell/CommandLine.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QVBoxLayout>

#include <iostream>

namespace {

QString productionConnectionString(const fb::shell::CommandLine& line)
{
    QString address = line.serverAddress;
    if (!address.contains(u','))
        address += QStringLiteral(",1433");
    QString text = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Initial "
                                  "Catalog=furrowbook_prod;Data Source=") +
                   address + QStringLiteral(";Network Library=DBMSSOCN;OLE DB Services = -2");
    if (!line.odbcDriver.isEmpty())
        text += QStringLiteral(";ODBC Driver={") + QString(line.odbcDriver).replace(u'}', QStringLiteral("}}")) + u'}';
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dorvik"));
    QApplication::setApplicationName(QStringLiteral("Furrowbook"));
    QApplication::setApplicationVersion(QStringLiteral("2.5.3.0"));

    QStringList args = QApplication::arguments();
    args.removeFirst();
    const fb::shell::CommandLine line =
        fb::shell::CommandLine::parse(args, QStringLiteral(FURROWBOOK_DEFAULT_SERVER));
    if (line.help) {
        std::cout << fb::shell::CommandLine::helpText().toStdString();
        return 0;
    }
    if (!line.error.isEmpty()) {
        std::cerr << "furrowbook: " << line.error.toStdString() << "\n\n"
                  << fb::shell::CommandLine::helpText().toStdString();
        return 2;
    }

    fb::data::TMainDataModule dataModule;
    fb::db::Connection& connection = *dataModule.FurrowbookConnection;
    QString where;
    QString userName;
    try {
        if (line.usesServer()) {
            bool ok = false;
            const QString user = QInputDialog::getText(nullptr, QStringLiteral("Database Login"),
                                                       QStringLiteral("&User Name:"), QLineEdit::Normal, QString(), &ok);
            if (!ok)
                return 1;
            const QString password = QInputDialog::getText(nullptr, QStringLiteral("Database Login"),
                                                           QStringLiteral("&Password:"), QLineEdit::Password, QString(), &ok);
            if (!ok)
                return 1;
            connection.setDriverFactory(&fb::data::makeDriver);
            connection.setConnectionString(productionConnectionString(line));
            connection.setLoginPromptEnabled(true);
            connection.setLoginPrompt([&] { return std::optional<fb::db::Credentials>({user, password}); });
            connection.open();
            where = QStringLiteral("SQL Server %1 as %2").arg(line.serverAddress, user);
            userName = user;
        } else {
            const QString path = line.databaseFile.isEmpty() ? fb::data::EmbeddedStore::defaultPath()
                                                             : line.databaseFile;
            if (!QFileInfo::exists(path)) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                fb::data::EmbeddedStore::create(path, true);
            }
            bool ok = false;
            const QString password = QInputDialog::getText(
                nullptr, QStringLiteral("Database Login"),
                QStringLiteral("Password for \"trial\" on %1:").arg(QDir::toNativeSeparators(path)),
                QLineEdit::Password, fb::data::EmbeddedStore::demoPassword(), &ok);
            if (!ok)
                return 1;
            fb::data::openEmbedded(connection, path, QStringLiteral("trial"), password);
            where = QStringLiteral("%1 as trial").arg(QDir::toNativeSeparators(path));
            userName = QStringLiteral("trial");
        }
    } catch (const fb::db::DatabaseError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Furrowbook"), e.message());
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Furrowbook"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(new QLabel(QStringLiteral("Connected to %1.").arg(where), central));
    layout->addWidget(new QLabel(QStringLiteral("Businesses of this account:"), central));
    auto* list = new QListWidget(central);
    layout->addWidget(list);
    try {
        fb::db::Dataset* businesses = dataModule.ADODataSetBus;
        businesses->setParameter(QStringLiteral("UserTypeId"), dataModule.GetUserTypeId(userName));
        businesses->open();
        for (businesses->first(); !businesses->eof(); businesses->next())
            list->addItem(businesses->fieldByName(QStringLiteral("BusName"))->asString());
    } catch (const fb::db::DatabaseError& e) {
        list->addItem(e.message());
    }
    window.setCentralWidget(central);
    window.resize(640, 400);
    window.show();
    return QApplication::exec();
}
