// Filling the page parts of a composed result from a print row.
#pragma once

#include "database/ResultPageParts.h"
#include "results/printing/PrintRow.h"
#include "results/printing/ResultPage.h"

#include <QStringList>

namespace ResultPrinting {

// "name|title" split at "|"; an empty value gives two empty parts. A value
// without "|" gives one part.
QStringList splitSignature(const QString &value);

// The two signature blocks from the print row's signature values, by the result
// window's section code. A radiologist value without "|" leaves both blocks as
// they were; a verifier without a title part takes an empty title.
void composeSignatures(ResultPage &page,
                       const QString &sectionCode,
                       const QString &radiologist,
                       const QString &radiologist2,
                       const QString &radiologist3,
                       const QString &verifier);

} // namespace ResultPrinting
