// The charge windows' printed forms as PDF files, made from the program's own
// templates.
#pragma once

#include "support/PdfPrinter.h"

#include <QTemporaryDir>

namespace chargeforms {

// The program's own templates, and every printed form a new PDF file, until
// the object goes.
class PdfForms
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The printed forms, in order.
    const QStringList &files() const { return m_printer.files(); }

private:
    testsupport::ReportsFolder m_reports{QStringLiteral(RIS_PROGRAM_REPORTS)};
    QTemporaryDir m_dir;
    testsupport::PdfPrinter m_printer{[this](qsizetype print) {
        return m_dir.filePath(QStringLiteral("form%1.pdf").arg(print));
    }};
};

} // namespace chargeforms
