// What the report engine's tests share: the sample database, the sample
// templates, and reading a PDF's text back.
#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace reporttest {

// The folder of the sample templates.
QString templatesDir();
QString samplePath(const QString &name);

// An in-memory database holding the sample charges, signers and photographs:
//   CT    Abdomen  Ed Fox       5000.00  03/05/2024
//   CT    Abdomen  Fay Go       5000.00  03/06/2024
//   CT    Head     Dina Eng     3500.00  03/04/2024
//   XRAY  Chest PA Ana Cruz      250.00  03/01/2024
//   XRAY  Chest PA Ben O'Brien   250.00  03/02/2024
//   XRAY  Skull    Carl Diaz     400.50  03/03/2024
std::unique_ptr<db::Connection> sampleDatabase();

// The text of a PDF (one page when page > 0), with the layout kept.
QString pdfText(const QString &path, int page = 0);
int pdfPageCount(const QString &path);
// The lines of a tool's output (pdfimages -list, unzip -l).
QString runTool(const QString &program, const QStringList &args);

// A small PNG image, as a photograph column holds.
QByteArray samplePng();

} // namespace reporttest
