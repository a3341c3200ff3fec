/*
 * Splits the signature values at "|" and passes the pieces to the two footer builders, whose
 * results become the page's signature parts.
 */
#include "results/printing/Composition.h"

using namespace Qt::StringLiterals;

namespace ResultPrinting {

QStringList splitSignature(const QString &value)
{
    return (value.isEmpty() ? u"|"_s : value).split(u'|');
}

void composeSignatures(ResultPage &page,
                       const QString &sectionCode,
                       const QString &radiologist,
                       const QString &radiologist2,
                       const QString &radiologist3,
                       const QString &verifier)
{
    const QStringList R = splitSignature(radiologist);
    QStringList V = splitSignature(verifier);
    if (R.size() < 2) {
        return;
    }
    while (V.size() < 2) {
        V << QString();
    }
    // For P4 the verifier's name V[0] goes into the first block and radiologist2 opens the second;
    // other sections swap the two. The titles stay put: R[1] ends the first block and V[1] the
    // second.
    if (sectionCode == u"P4"_s) {
        page[Part::Signature1] = Footer_Signature1(sectionCode, R[0], V[0], R[1]);
        page[Part::Signature2] = Footer_Signature2(sectionCode, radiologist2, radiologist3, V[1]);
    } else {
        page[Part::Signature1] = Footer_Signature1(sectionCode, R[0], radiologist2, R[1]);
        page[Part::Signature2] = Footer_Signature2(sectionCode, V[0], radiologist3, V[1]);
    }
}

} // namespace ResultPrinting
