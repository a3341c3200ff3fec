// The document class and its defaults.
#include "Document.h"

#include "Pictures.h"

#include <QTextOption>
#include <QUrl>
#include <QVariant>

namespace richtext {

// Builds a document with the shared tab-stop default and answers its resource requests with an
// empty value.
Document::Document(QObject *parent)
    : QTextDocument(parent)
{
    applyDocumentDefaults(*this);
}

QVariant Document::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return {};
}

void applyDocumentDefaults(QTextDocument &doc)
{
    QTextOption option = doc.defaultTextOption();
    // 720 twips at 15 to the unit give stops 48 units apart.
    option.setTabStopDistance(twipsToUnits(kDefaultTabTwips));
    doc.setDefaultTextOption(option);
}

} // namespace richtext
